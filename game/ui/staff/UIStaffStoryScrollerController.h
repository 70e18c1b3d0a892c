#pragma once

#include "game/ui/staff/UIStaffStoryScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/Domain/Staff.h"

#include <vector>

// The story grid of the staff contents popup: every story of one staff member, owned or not, three a row.
class UIStaffStoryScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 3;
    float rowHeight = 360.0f;
    engine::Vector2 cellSize{260.0f, 340.0f};
    float cellSpacing = 24.0f;

    const std::vector<UIStaffStoryScrollerData>& CurrentStaffData() const { return _currentStaffData; }

    void Awake() override;
    void OnDestroy() override;

    // Every story row in table order.
    void LoadData();
    // The stories of that staff member, in table order; every reload starts at the top.
    void SetScroller(Staff::Code code);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<UIStaffStoryScrollerData> _totalData;
    std::vector<UIStaffStoryScrollerData> _currentStaffData;
};
