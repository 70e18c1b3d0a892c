#pragma once

#include "game/ui/fishing/UIFishingScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/Managed/ConsumablesCode.h"

#include <vector>

// The preparation grid's controller and the scroll list's delegate: every line, bait and stone of the table, fixed
// at preload; a kind shows those of it the player owns, three to a row.
class UIFishingScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 3;
    float rowHeight = 320.0f;
    engine::Vector2 cellSize{260.0f, 300.0f};
    float cellSpacing = 24.0f;

    const std::vector<UIFishingScrollerData>& TotalData() const { return _totalData; }
    const std::vector<UIFishingScrollerData>& CurrentData() const { return _currentData; }

    void Awake() override;
    void OnDestroy() override;

    void LoadData();
    // The owned items of that kind, in table order, from the top of the list.
    void SetScroller(Managed::ConsumablesCode code);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Reload();

    std::vector<UIFishingScrollerData> _totalData;
    std::vector<UIFishingScrollerData> _currentData;
};
