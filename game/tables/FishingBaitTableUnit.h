#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"

#include <cstdint>

// A bait: it makes the rarest catchable fish more likely.
struct FishingBaitTableUnit : ConsumablesTableUnit {
    // How many of the catchable fish, rarest first, the bait favours.
    std::int32_t numApply = 0;
    // The factor applied to those fish's weights; the result is rounded half to even.
    float weightScale = 1.0f;

    ENGINE_RECORD_DERIVED(FishingBaitTableUnit, ConsumablesTableUnit, numApply, weightScale)
};
