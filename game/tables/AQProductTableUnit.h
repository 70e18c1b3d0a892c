#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/AreaProductTableUnit.h"

// A fish of the aquarium. Its grades carry the fishing parameters: what a catch teaches, how long it lives in the
// tank and what a soup of it gives.
struct AQProductTableUnit : AreaProductTableUnit {
    ENGINE_RECORD_DERIVED(AQProductTableUnit, AreaProductTableUnit)
};
