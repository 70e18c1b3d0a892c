#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/AreaProductTableUnit.h"

#include <string>

// A flower of the flower shop. Its grades carry what one sale pays and how long it takes.
struct FSProductTableUnit : AreaProductTableUnit {
    // The picture a flower buyer shows in its order balloon.
    std::string orderBalloon;

    ENGINE_RECORD_DERIVED(FSProductTableUnit, AreaProductTableUnit, orderBalloon)
};
