#pragma once

#include "game/ui/staff/UIStaffDressScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Localization/LocalizationData.h"

#include <vector>

// The dress grid of the staff contents popup: the dresses of one staff member that the player owns, three a row,
// with a guide line when there are none.
class UIStaffDressScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::Text> guideText;
    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 3;
    float rowHeight = 360.0f;
    engine::Vector2 cellSize{260.0f, 340.0f};
    float cellSpacing = 24.0f;
    Vantor::Localization::LocalizationData dontHaveDresstext;

    const std::vector<UIStaffDressScrollerData>& CurrentStaffData() const { return _currentStaffData; }

    void Awake() override;
    void OnDestroy() override;

    // Every dress row in table order.
    void LoadData();
    // The owned dresses of that staff member, in table order; every reload starts at the top.
    void SetScroller(Staff::Code code);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<UIStaffDressScrollerData> _totalData;
    std::vector<UIStaffDressScrollerData> _currentStaffData;
};
