#pragma once

#include "game/ui/staff/UIStaffScrollerCell.h"
#include "game/ui/staff/UIStaffScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the staff grid: a fixed array of cells, filled from one starting index of the list.
class UIStaffScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIStaffScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIStaffScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIStaffScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize, float spacing);
};
