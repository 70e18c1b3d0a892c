#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ItemMakingTableCodes.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

// One recipe: what is made and how many, what is used up, and the making fee.
class ItemMakingTableUnit : public Vantor::Framework::BaseTable {
public:
    std::int32_t id = 0;
    ItemMaking::Category category = ItemMaking::Category::None;
    Managed::Item item;
    // Consumables or area products; the factory shows at most three.
    std::vector<Managed::Item> materials;
    Managed::Item cost;

    ENGINE_RECORD(ItemMakingTableUnit, id, category, item, materials, cost)
};
