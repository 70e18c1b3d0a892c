#pragma once

#include <cstdint>

// The inventory popup's tabs, by which the badges and the inventory facilities name the list an item belongs to; the
// popup itself belongs to the management interface.
namespace UIInventoryPopup {

enum class Category : std::int32_t {
    None = 0,
    Harvest = 1,
    Fishing = 2,
    Etc = 9,
};

} // namespace UIInventoryPopup
