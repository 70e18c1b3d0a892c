#pragma once

#include <cstdint>

// What a recipe of the factory makes.
namespace ItemMaking {

enum class Category : std::int32_t {
    None = 0,
    Bouquet = 1,
    FishingBait = 2,
};

} // namespace ItemMaking
