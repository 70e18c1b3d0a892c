#pragma once

#include "game/tables/PassTableUnit.h"

#include <cstdint>
#include <string>

namespace Pass {

// Which of a pass step's two rewards: the one every player gets, or the one of the premium pass.
enum class Grade : std::int32_t {
    None = 0,
    Basic = 1,
    Premium = 2,
};

// The enumerator's name; a value without a name is written as its number.
inline std::string ToString(Grade grade) {
    switch (grade) {
    case Grade::None:
        return "None";
    case Grade::Basic:
        return "Basic";
    case Grade::Premium:
        return "Premium";
    }
    return std::to_string(static_cast<std::int32_t>(grade));
}

} // namespace Pass
