#pragma once

#include "game/tables/VisitorTableUnit.h"

// A visitor who comes to look at the fish in the aquarium's tank.
struct AquariumVisitorTableUnit : VisitorTableUnit {
    // Seconds an emotion balloon stays over it.
    float emoticonTime = 3.0f;

    ENGINE_RECORD_DERIVED(AquariumVisitorTableUnit, VisitorTableUnit, emoticonTime)
};
