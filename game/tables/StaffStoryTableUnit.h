#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Domain/Staff.h"

#include <cstdint>

// A story of one staff member, told by a dialogue once the player has collected it.
struct StaffStoryTableUnit : ManagedTableUnit {
    // Whose story it is.
    Staff::Code staffCode = Staff::Code::None;
    Conditions::Data unlockConditions;
    // The dialogue played for the story.
    std::int32_t dialogueID = 0;

    ENGINE_RECORD_DERIVED(StaffStoryTableUnit, ManagedTableUnit, staffCode, unlockConditions, dialogueID)
};
