#pragma once

#include "game/ui/aquarium/UIAquariumDisplayScrollerCell.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the display grid: a fixed array of cells, filled from one starting index of the list.
class UIAquariumDisplayScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UIAquariumDisplayScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UIAquariumDisplayScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UIAquariumDisplayScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                               float spacing);
};
