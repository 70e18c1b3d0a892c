#pragma once

#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/facility/IWorkbenchFlorist.h"
#include "game/objects/staff/StandingStaff.h"

#include <string_view>

class FSProduct;

// A florist at the flower workbench: it takes its seat at the workbench, takes the oldest trimming order while it
// is free, trims the ordered flower, flies it to the ordering sale stand and reports through the order, so the answer
// reaches the buyer who placed it.
class FlowerWorkbenchStaff : public StandingStaff, public IWorkbenchFlorist {
public:
    static constexpr std::string_view TypeName = "FlowerWorkbenchStaff";

    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::TrimFlowers; }
    bool IsWorkable() const override { return StandingStaff::IsWorkable(); }
    // Seats the florist at the workbench instead of a placement.
    void Spawn() override;

    // requiredTime × 0.5 × (1 - efficiency × 0.01), with the grade's trimming efficiency.
    float GetTrimmingTime(float requiredTime) const;
    FSProduct* FlowerProduct() const { return _flowerProduct; }
    FWWorkbench* Workbench() const { return _workbench; }
    bool HasOrder() const { return _hasOrder; }

protected:
    void WaitingInWorkTime_Update() override;
    void Work_Enter() override;
    void Work_Exit() override;

private:
    void OnTrimmed(CharacterBehavior::Result result);

    FWWorkbench* _workbench = nullptr;
    const FWWorkbench::StaffSeat* _staffSeat = nullptr;
    FWWorkbench::Order _order;
    bool _hasOrder = false;
    FSProduct* _flowerProduct = nullptr;
};
