/*
 * Holds the grid's measures and two lists, the full one and the one on screen; the row count and
 * the rows come from the second alone, so a change in storage shows only after ReloadScroller.
 */
#pragma once

#include "game/ui/fishing/UIFishingLevelUpScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

#include <vector>

// The level-up grid's controller and the scroll list's delegate: every aquarium fish, fixed at preload; each show
// lists those the player owns, three to a row.
class UIFishingLevelUpScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::RecyclingScrollList> scroller;
    // Sets both the cells built per row and the first entry of each row, so it must not change
    // once rows exist.
    int numberOfCellsPerRow = 3;
    // Leaves 20 above the cell height of 300; in width, three cells of 260 with two gaps of 24
    // take 828.
    float rowHeight = 320.0f;
    engine::Vector2 cellSize{260.0f, 300.0f};
    float cellSpacing = 24.0f;
    engine::Handle<engine::Text> noAmoText;

    const std::vector<UIFishingLevelUpScrollerData>& TotalData() const { return _totalData; }
    const std::vector<UIFishingLevelUpScrollerData>& CurrentData() const { return _currentData; }

    void Awake() override;
    void OnDestroy() override;

    void LoadData();
    void ReloadScroller();

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Reload();

    std::vector<UIFishingLevelUpScrollerData> _totalData;
    std::vector<UIFishingLevelUpScrollerData> _currentData;
};
