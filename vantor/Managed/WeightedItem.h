#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Item.h"

namespace Managed {

// One entry of a weighted drop list; `weight` is its chance relative to the other entries.
struct WeightedItem {
    Item item;
    int weight = 0;

    bool operator==(const WeightedItem&) const = default;

    ENGINE_RECORD(WeightedItem, item, weight)
};

} // namespace Managed
