#pragma once

#include "game/tables/AreaProductTable.h"

// One aquarium fish of the level-up grid.
struct UIFishingLevelUpScrollerData {
    AreaProductTable::Row tbUnit;
};
