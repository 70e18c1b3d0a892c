#pragma once

#include "game/tables/StoreTableItemUnit.h"

#include <memory>

// One package card of the store's package tab.
struct UIStorePackageScrollerData {
    std::shared_ptr<const StoreTableItemUnit> tbUnit;
};
