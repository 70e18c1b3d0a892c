#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Item.h"
#include "vantor/Managed/WeightedItem.h"

#include <utility>
#include <vector>

namespace Managed {

// A list of items of which one is drawn at random by weight (the inventory's random boxes).
struct WeightedDropItems {
    std::vector<WeightedItem> items;

    // Draws one entry with the shared generator and returns its position and the entry's own item (not a copy), or
    // (-1, nullptr) for an empty list. The pointer stays valid while `items` is left unchanged.
    std::pair<int, Item*> Drop();
    std::pair<int, const Item*> Drop() const;

    bool operator==(const WeightedDropItems&) const = default;

    ENGINE_RECORD(WeightedDropItems, items)

private:
    int DropIndex() const;
};

} // namespace Managed
