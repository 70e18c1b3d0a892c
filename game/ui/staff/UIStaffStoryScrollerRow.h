#pragma once

#include "game/ui/staff/UIStaffStoryScrollerCell.h"
#include "game/ui/staff/UIStaffStoryScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the staff contents grid: a fixed array of cells, filled from one starting index of the list.
class UIStaffStoryScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIStaffStoryScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIStaffStoryScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIStaffStoryScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                          float spacing);
};
