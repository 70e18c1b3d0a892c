#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"

#include <cstdint>

// A visitor's story: collected like any other thing, and played as a dialogue from the collection book.
struct VisitorStoryTableUnit : ManagedTableUnit {
    // The visitor the story belongs to.
    std::int32_t visitorID = 0;
    // The dialogue played for the story.
    std::int32_t dialogueID = 0;

    ENGINE_RECORD_DERIVED(VisitorStoryTableUnit, ManagedTableUnit, visitorID, dialogueID)
};
