#pragma once

#include "game/tables/QuestTableUnit.h"

#include <cstdint>
#include <string>

namespace Quest {

// Where a quest's record stands: None once stopped, Ongoing while it counts, Rewardable when its target is reached,
// Rewarded when it gives no more rewards.
enum class State : std::int32_t {
    None = 0,
    Ongoing = 1,
    Rewardable = 2,
    Rewarded = 3,
};

// The enumerator's name; a value without a name is written as its number.
inline std::string ToString(State state) {
    switch (state) {
    case State::None:
        return "None";
    case State::Ongoing:
        return "Ongoing";
    case State::Rewardable:
        return "Rewardable";
    case State::Rewarded:
        return "Rewarded";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

} // namespace Quest
