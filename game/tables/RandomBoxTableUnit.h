#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"
#include "vantor/Managed/WeightedDropItems.h"

// A box that gives one item, drawn by weight, when it is opened.
struct RandomBoxTableUnit : ConsumablesTableUnit {
    Managed::WeightedDropItems randomBox;

    ENGINE_RECORD_DERIVED(RandomBoxTableUnit, ConsumablesTableUnit, randomBox)
};
