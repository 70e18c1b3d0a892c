#pragma once

#include "game/ui/dailybonus/UIDailyBonusCell.h"

#include "engine/core/Handle.h"
#include "vantor/UI/UIPanel.h"

#include <vector>

// The daily bonus: one cell per day of the table, in day order. The day that is due offers its reward as soon as
// the popup opens; the stored day advances only by claims, and after the table's last day the cycle starts again at
// day 1 on the next calendar day.
class UIDailiyBonusPopup : public Vantor::UI::UIPanel {
public:
    // Authored, one per day.
    std::vector<engine::Handle<UIDailyBonusCell>> cells;

    void Open(CloseCallback cbClose) override;
};
