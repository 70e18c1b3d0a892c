#pragma once

#include <cstdint>

namespace Conditions {

// The kind of an unlock reason line; it picks the localised format the line is written with.
enum class Code : std::int32_t {
    None = 0,
    MoreExp = 1,
    OpenedArea = 2,
    UnlockItem = 3,
    ItemAmount = 4,
};

} // namespace Conditions
