#pragma once

#include "game/ui/product/UIAreaProductScrollerCell.h"
#include "game/ui/product/UIAreaProductScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the area product grid: a fixed array of cells, filled from one starting index of the list.
class UIAreaProductScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIAreaProductScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIAreaProductScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIAreaProductScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                           float spacing);
};
