#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"
#include "vantor/Managed/Identity.h"
#include "vantor/Managed/Item.h"

#include <cstdint>

// A piece of a collectible: enough pieces add up to the thing itself.
struct ItemFragmentTableUnit : ConsumablesTableUnit {
    // What the pieces add up to.
    Managed::Identity endProduct;
    // How many pieces it takes.
    std::int32_t maxNum = 0;
    // What a gamble gives instead of a piece that is no longer needed.
    Managed::Item replacement;

    ENGINE_RECORD_DERIVED(ItemFragmentTableUnit, ConsumablesTableUnit, endProduct, maxNum, replacement)
};

// The consumables' own name for an item piece row.
using ItemPieceTableUnit = ItemFragmentTableUnit;
