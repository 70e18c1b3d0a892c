#pragma once

#include "game/tables/StoreTableItemUnit.h"

#include <memory>
#include <vector>

// One titled section of a store tab: the rows of one layout, in table order, and the section's height in the list.
struct UIStoreScrollerLayoutData {
    Store::Layout layout = Store::Layout::None;
    std::vector<std::shared_ptr<const StoreTableItemUnit>> tbUnits;
    float Size = 0.0f;
};
