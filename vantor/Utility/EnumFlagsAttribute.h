#pragma once

#include <string>
#include <utility>

namespace Vantor::Utility {

// Marks a field for the editor as a set of flags of the named enum; the game itself never reads it.
class EnumFlagsAttribute {
public:
    EnumFlagsAttribute() = default;
    explicit EnumFlagsAttribute(std::string name) : enumName(std::move(name)) {}

    std::string enumName;
};

} // namespace Vantor::Utility
