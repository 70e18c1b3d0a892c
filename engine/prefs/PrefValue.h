#pragma once

#include <string>
#include <variant>

namespace engine {

// One stored preference. The type a key was last written with travels with its value, so reading it back as another
// type can be told apart from reading a missing key.
using PrefValue = std::variant<int, float, std::string>;

} // namespace engine
