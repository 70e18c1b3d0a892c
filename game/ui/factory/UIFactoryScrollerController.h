#pragma once

#include "game/ui/factory/UIFactoryScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The factory grid's controller and the scroll list's delegate: the recipes of one category, in table order.
class UIFactoryScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 3;
    float rowHeight = 320.0f;
    engine::Vector2 cellSize{260.0f, 300.0f};
    float cellSpacing = 24.0f;

    const std::vector<UIFactoryScrollerData>& CurrentData() const { return _currentData; }

    void Awake() override;
    void OnDestroy() override;

    // Every recipe of every category, in table order.
    void LoadData();
    // The recipes of that category, the grid back at its top.
    void SetScroller(ItemMaking::Category category);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<UIFactoryScrollerData> _totalData;
    std::vector<UIFactoryScrollerData> _currentData;
};
