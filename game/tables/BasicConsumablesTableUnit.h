#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"

// A consumable without fields of its own: tickets, advert coins.
struct BasicConsumablesTableUnit : ConsumablesTableUnit {
    ENGINE_RECORD_DERIVED(BasicConsumablesTableUnit, ConsumablesTableUnit)
};
