#pragma once

#include "game/scenes/UIFriendRequestScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <functional>
#include <vector>

// The delegate of the waiting requests: one row per asking player, copied from the social handler's answer at each
// load, since the handler refills its own list with every later fetch.
class UIFriendRequestScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    float rowHeight = 200.0f;

    void Start() override;
    void OnDestroy() override;

    // Clears the rows and fetches the requests by hand under the waiting indicator (which restarts the handler's
    // poll); with the answer the indicator hides, the rows are filled in answer order (none when the fetch failed),
    // the list reloads at the top and `result` hears their number.
    void LoadData(std::function<void(int)> result);
    // Sets the rows directly and reloads the list (a screen that shows given rows).
    void SetRows(std::vector<UIFriendRequestScrollerData> rows);
    const std::vector<UIFriendRequestScrollerData>& Rows() const { return _data; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Reload();

    std::vector<UIFriendRequestScrollerData> _data;
    // Answers of a load that a later load overtook are dropped.
    int _generation = 0;
};
