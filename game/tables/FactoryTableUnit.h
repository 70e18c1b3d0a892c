#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"

// A facility where items are made from area products (bouquets, bait).
struct FactoryTableUnit : FacilityTableUnit {
    FactoryTableUnit() { kind = Facility::Kind::Factory; }

    ENGINE_RECORD_DERIVED(FactoryTableUnit, FacilityTableUnit)
};
