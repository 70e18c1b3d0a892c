#pragma once

#include "game/scenes/UIFriendScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <functional>
#include <vector>

// The delegate of the friends list: one row per friend, rebuilt from the social handler's answer at each load.
class UIFriendScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    float rowHeight = 200.0f;

    void Start() override;
    void OnDestroy() override;

    // Clears the rows, asks the handler for the friends and, with its answer, fills the rows in answer order, runs
    // `result` with their number and reloads the list at the top.
    void LoadData(std::function<void(int)> result);
    // Sets the rows directly and reloads the list (a screen that shows given rows).
    void SetRows(std::vector<UIFriendScrollerData> rows);
    const std::vector<UIFriendScrollerData>& Rows() const { return _data; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Reload();

    std::vector<UIFriendScrollerData> _data;
    // Answers of a load that a later load overtook are dropped.
    int _generation = 0;
};
