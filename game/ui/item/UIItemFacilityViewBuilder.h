#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIAreaScrollerController;
class UIItemBaseView;

// Builds the facility tab's view: the area strip over the facility list, with the templates of its entries and of
// the pooled facility cells.
class UIItemFacilityViewBuilder {
public:
    // The facility cell and its grid, in reference units.
    static constexpr float CellWidth = 200.0f;
    static constexpr float CellHeight = 290.0f;
    static constexpr float CellSpacing = 24.0f;
    static constexpr float TitleHeight = 100.0f;
    static constexpr float StripHeight = 150.0f;
    static constexpr float StripCellWidth = 230.0f;
    // The object template the facility cells' pool is made from.
    static constexpr std::string_view FacilityCellBuilder = "UIFacilityCell";

    static UIItemBaseView* Build(engine::GameObject* viewArea);
    // The area strip across the top of `root`, StripHeight high, with its cell template (the product tab has one
    // too).
    static UIAreaScrollerController* BuildAreaStrip(engine::GameObject* root);
    static std::vector<std::string_view> TextKeys();
};
