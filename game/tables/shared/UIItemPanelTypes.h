#pragma once

#include <cstdint>

// What the quests' navigation hints tell the item panel. The panel (game/ui) derives from this, so
// `UIItemPanelTypes::Category` below the interface and `UIItemPanel::Category` in it name the same type.
struct UIItemPanelTypes {
    // The panel's tabs.
    enum class Category : std::int32_t {
        None = 0,
        Facility = 1,
        Product = 2,
        Staff = 3,
    };
};
