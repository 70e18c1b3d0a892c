#pragma once

#include <vector>

struct ConsumablesTableUnit;

// What the fishing game is started with; the game popup derives from this.
struct UIFishingGamePopupTypes {
    struct GameParameter {
        // One entry per item slot (bait, line, stone); none for an empty slot.
        std::vector<const ConsumablesTableUnit*> usedItems;
        // Three area product ids of fish: a fast, a middling and a slow catch.
        std::vector<int> resultItems;
    };
};
