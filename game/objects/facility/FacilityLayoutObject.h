#pragma once

#include "game/objects/TransformObject.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/tables/FacilityLayoutTableUnit.h"
#include "game/tables/defines/FacilityLayout.h"

#include <memory>
#include <string_view>

// A fixed slot of an area: the facility that stands in it is the player's data, loaded into the slot's facility
// object with the area and again whenever the facility storage reports a change of the slot.
class FacilityLayoutObject : public TransformObject {
public:
    static constexpr std::string_view ClassName = "FacilityLayoutObject";

    // Authored.
    FacilityLayout::Code layoutCode = FacilityLayout::Code::None;
    FacilityObject* facility = nullptr;

    FacilityObject* Facility() const { return facility; }
    FacilityLayout::Code LayoutCode() const { return layoutCode; }
    bool IsValid() const { return facility && facility->IsValid(); }
    bool IsAfterpaymentEnabled() const { return IsValid() && _tbUnit && _tbUnit->afterpayment; }

    // False, logged, without a facility object or a layout row; an empty stored slot releases the facility.
    bool Load();
    void Initialize();
    void FlipFacility(bool flip);

private:
    std::shared_ptr<FacilityLayoutTableUnit> _tbUnit;
};
