#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"

// A bouquet made at the flower workshop and asked for by delivery orders.
struct BouquetTableUnit : ConsumablesTableUnit {
    ENGINE_RECORD_DERIVED(BouquetTableUnit, ConsumablesTableUnit)
};
