#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Domain/Staff.h"

#include <string>

// A dress one staff member can wear once the player has collected it.
struct StaffDressTableUnit : ManagedTableUnit {
    // Whose dress it is.
    Staff::Code staffCode = Staff::Code::None;
    // The sprite library the dress draws the member with.
    std::string dressReference;
    Conditions::Data unlockConditions;

    ENGINE_RECORD_DERIVED(StaffDressTableUnit, ManagedTableUnit, staffCode, dressReference, unlockConditions)
};
