#pragma once

#include "game/tables/ItemMakingTableUnit.h"

#include <memory>

// One recipe of the factory grid: its table row.
struct UIFactoryScrollerData {
    std::shared_ptr<ItemMakingTableUnit> tbUnit;
};
