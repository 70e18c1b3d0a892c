#pragma once

#include "game/ui/factory/UIFactoryScrollerCell.h"
#include "game/ui/factory/UIFactoryScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the factory grid: a fixed array of recipe cells, filled from one starting index of the list.
class UIFactoryScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIFactoryScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIFactoryScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIFactoryScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize, float spacing);
};
