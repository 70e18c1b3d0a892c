#pragma once

#include "game/ui/fishing/UIFishingScrollerCell.h"
#include "game/ui/fishing/UIFishingScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the preparation grid: a fixed array of cells, filled from one starting index of the list.
class UIFishingScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIFishingScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIFishingScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIFishingScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize, float spacing);
};
