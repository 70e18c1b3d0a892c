#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"

// The farm's store room, where harvested products are kept; its capacity comes from the cumulative parameters.
struct InventoryFacilityTableUnit : FacilityTableUnit {
    InventoryFacilityTableUnit() { kind = Facility::Kind::Inventory; }

    ENGINE_RECORD_DERIVED(InventoryFacilityTableUnit, FacilityTableUnit)
};
