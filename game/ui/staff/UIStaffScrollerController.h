#pragma once

#include "game/ui/staff/UIStaffScrollerData.h"
#include "game/ui/staff/UIStaffScrollerRow.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The staff grid's controller and the scroll list's delegate: every row of the staff table, four to a row.
class UIStaffScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 4;
    float rowHeight = 360.0f;
    engine::Vector2 cellSize{220.0f, 340.0f};
    float cellSpacing = 24.0f;

    const std::vector<UIStaffScrollerData>& Data() const { return _data; }

    void Awake() override;
    void OnDestroy() override;

    // One entry per staff row in table order, then a reload.
    void LoadData();
    // Every reload starts at the top.
    void ReloadData();
    // Centres the row of the last entry of that staff id; an id that no entry has does nothing.
    void FocusProduct(int productID);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<UIStaffScrollerData> _data;
};
