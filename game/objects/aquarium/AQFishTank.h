#pragma once

#include "game/objects/facility/FacilityObject.h"

#include "vantor/Domain/Facility.h"

#include <string_view>

// The aquarium's fish tank in slot AQ_FishTank. When it is initialised it puts a swimming fish into the tank for
// every stored fish that has none yet (the display popup spawns the fish it adds itself, so one record never gets
// two fish). Visitors who sit at it pay its after-payment only while the tank holds fish.
class AQFishTank : public FacilityObject {
public:
    static constexpr std::string_view TypeName = "AQFishTank";

    void Initialize(float movingSpeed) override;
    // The tank's after-payment parameter; with no fish in the tank a copy of it that pays nothing, so a visitor
    // still sits for its time.
    const Facility::Parameter* GetAfterpaymentParameter() const override;

private:
    mutable Facility::Parameter _emptyAfterpayment;
};
