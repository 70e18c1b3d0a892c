#pragma once

#include "game/ui/profile/UIEditIconScrollerCell.h"
#include "game/ui/profile/UIEditIconScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the icon grid: a fixed array of cells, filled from one starting index of the list.
class UIEditIconScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIEditIconScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIEditIconScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIEditIconScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize, float spacing);
};
