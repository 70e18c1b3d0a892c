#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/AreaProductTableUnit.h"

// A crop of the farm. Its grades carry the harvest's time, cost and yield.
struct FAProductTableUnit : AreaProductTableUnit {
    ENGINE_RECORD_DERIVED(FAProductTableUnit, AreaProductTableUnit)
};
