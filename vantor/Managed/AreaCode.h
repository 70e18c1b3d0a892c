#pragma once

#include <cstdint>

namespace Managed {

// The fixed numbering of the areas; it also fixes the ranges of each area's layout and placement codes.
enum class AreaCode : std::int32_t {
    None = 0,
    FlowerShop = 1,
    FlowerWorkshop = 2,
    Plaza = 3,
    Farm = 4,
    Aquarium = 5,
    Forest = 101,
    Desert = 102,
};

} // namespace Managed
