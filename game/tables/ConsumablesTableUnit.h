#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Managed/ConsumablesCode.h"
#include "vantor/Managed/Item.h"

#include <vector>

// One consumable item of the inventory. Its row class tells how it is used; the rows in the table's JSON name their
// class in "rowType".
struct ConsumablesTableUnit : ManagedTableUnit {
    Managed::ConsumablesCode consumablesCode = Managed::ConsumablesCode::None;
    // What must hold before it can be bought.
    Conditions::Data buyableConditions;
    Managed::Item price;

    ENGINE_RECORD_DERIVED(ConsumablesTableUnit, ManagedTableUnit, consumablesCode, buyableConditions, price)
};

// The eight row classes of the consumables table.
template <> struct RowTypesOf<ConsumablesTableUnit> {
    static const std::vector<RowType<ConsumablesTableUnit>>& List();
};
