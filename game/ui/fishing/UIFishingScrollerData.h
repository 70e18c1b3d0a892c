#pragma once

#include "game/tables/ConsumablesTable.h"

// One fishing item of the preparation grid: its line, bait or stone row.
struct UIFishingScrollerData {
    ConsumablesTable::Row tbUnit;
};
