#pragma once

#include "game/ui/inventory/UIInventoryScrollerCell.h"
#include "game/ui/inventory/UIInventoryScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the inventory grid: a fixed array of cells, filled from one starting index of the list.
class UIInventoryScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIInventoryScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIInventoryScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIInventoryScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                         float spacing);
};
