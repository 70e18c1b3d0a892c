#pragma once

#include <cstdint>

namespace Vantor::Localization {

// The position of each language in the localisation service's list of locales, which is configured in this order.
enum class LocaleIndex : std::int32_t {
    English = 0,
    Korean = 1,
    Indonesian = 2,
    Chinese = 3,
};

} // namespace Vantor::Localization
