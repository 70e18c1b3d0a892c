#pragma once

#include "game/ui/harvest/UIHarvestScrollerCell.h"
#include "game/ui/harvest/UIHarvesterScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the harvester grid: a fixed array of crop cells, filled from one starting index of the list.
class UIHarvesterScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIHarvestScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIHarvesterScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIHarvesterScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                         float spacing);
};
