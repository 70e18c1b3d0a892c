#pragma once

#include "game/ui/staff/UIStaffDressScrollerCell.h"
#include "game/ui/staff/UIStaffDressScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the staff contents grid: a fixed array of cells, filled from one starting index of the list.
class UIStaffDressScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIStaffDressScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIStaffDressScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIStaffDressScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                          float spacing);
};
