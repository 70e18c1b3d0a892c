#pragma once

#include "game/ui/harvest/UIHarvesterScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The harvester grid's controller and the scroll list's delegate: the farm products one harvester grows that the
// player has learned, in table order.
class UIHarvesterScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 3;
    float rowHeight = 320.0f;
    engine::Vector2 cellSize{260.0f, 300.0f};
    float cellSpacing = 24.0f;

    const std::vector<UIHarvesterScrollerData>& CurrentData() const { return _currentData; }

    void Awake() override;
    void OnDestroy() override;

    // Every product of the farm, in table order.
    void LoadData();
    // The products of that harvester row the player holds; returns how many, the grid back at its top.
    int SetScroller(int harvesterFacilityID);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<UIHarvesterScrollerData> _totalData;
    std::vector<UIHarvesterScrollerData> _currentData;
};
