#pragma once

#include <cstdint>

namespace Vantor::Localization::Legacy {

// The languages of the older per-language text scheme; nothing in the game uses them any more.
enum class LanguageType : std::int32_t {
    Korean = 0,
    English = 1,
    German = 2,
    Japanese = 3,
};

} // namespace Vantor::Localization::Legacy
