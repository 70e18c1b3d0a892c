#pragma once

#include <cstdint>

// What the quests' navigation hints tell the item panel; the panel itself belongs to the management interface.
namespace UIItemPanel {

// The panel's tabs.
enum class Category : std::int32_t {
    None = 0,
    Facility = 1,
    Product = 2,
    Staff = 3,
};

} // namespace UIItemPanel
