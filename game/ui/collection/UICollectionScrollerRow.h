#pragma once

#include "game/ui/collection/UICollectionScrollerCell.h"
#include "game/ui/collection/UICollectionScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

// A row of the collection grid: a fixed array of cells, filled from one starting index of the list.
class UICollectionScrollerRow : public engine::RecyclingCellView {
public:
    std::vector<engine::Handle<UICollectionScrollerCell>> cells;

    // Cell i shows entry startingIndex + i, or nothing past the end of the list.
    void SetData(const std::vector<UICollectionScrollerData>& list, int startingIndex);

    // The row template: `count` cells of `cellSize`, `spacing` apart.
    static UICollectionScrollerRow* Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                          float spacing);
};
