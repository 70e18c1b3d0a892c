#pragma once

#include "game/ui/fishing/UIFishingLevelUpScrollerCell.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the level-up grid: a fixed array of cells, filled from one starting index of the list.
class UIFishingLevelUpScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIFishingLevelUpScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIFishingLevelUpScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIFishingLevelUpScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                              float spacing);
};
