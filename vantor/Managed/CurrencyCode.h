#pragma once

#include <cstdint>

namespace Managed {

// The key of the currency storage; an item of kind Currency carries the currency table's row id instead.
enum class CurrencyCode : std::int32_t {
    None = 0,
    Coin = 1,
    Acorn = 2,
    Shell = 3,
    Gem = 101,
};

} // namespace Managed
