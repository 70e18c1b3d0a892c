#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"

// A fishing line: it changes the speed of the fishing game.
struct FishingLineTableUnit : ConsumablesTableUnit {
    // The factor applied to the speed of the fishing game.
    float speedScale = 1.0f;

    ENGINE_RECORD_DERIVED(FishingLineTableUnit, ConsumablesTableUnit, speedScale)
};
