#pragma once

#include <cstdint>

// The plaza gamble's prize pools.
namespace PlazaGamble {

enum class Category : std::int32_t {
    None = 0,
    Basic = 1,
};

} // namespace PlazaGamble
