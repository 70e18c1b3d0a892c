#pragma once

#include <cstdint>

namespace Vantor::Localization {

// The localisation service's string tables; each value's name is the name of its table.
enum class LocalizationTable : std::int32_t {
    None = 0,
    System = 1,
    Model = 2,
    UI = 3,
    Dialogue = 4,
};

} // namespace Vantor::Localization
