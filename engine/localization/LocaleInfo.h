#pragma once

#include <string_view>

namespace engine {

// A locale the game ships: its code and its name written in its own language (for the language selector).
struct LocaleInfo {
    std::string_view code;
    std::string_view displayName;
};

} // namespace engine
