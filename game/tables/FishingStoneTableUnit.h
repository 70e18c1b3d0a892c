#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"

// A fishing stone: it widens the zones of the fishing game.
struct FishingStoneTableUnit : ConsumablesTableUnit {
    // The factors applied to the good and the perfect zones.
    float goodScale = 1.0f;
    float perfectScale = 1.0f;

    ENGINE_RECORD_DERIVED(FishingStoneTableUnit, ConsumablesTableUnit, goodScale, perfectScale)
};
