#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"

// A facility with no behaviour of its own in the row: decorations, sale stands, the workbench, counters, statues.
struct BasicFacilityTableUnit : FacilityTableUnit {
    BasicFacilityTableUnit() { kind = Facility::Kind::Basic; }

    ENGINE_RECORD_DERIVED(BasicFacilityTableUnit, FacilityTableUnit)
};
