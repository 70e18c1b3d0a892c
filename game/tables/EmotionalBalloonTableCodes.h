#pragma once

#include <cstdint>
#include <string>

// The feelings a balloon over a character can show.
namespace EmotionalBalloon {

enum class Code : std::int32_t {
    None = 0,
    Waiting = 1,
    Satisfied = 2,
    Angry = 3,
    Interruption = 4,
    Alarm = 5,
};

// The enumerator's name as log lines print it; a number without a name prints as the number.
std::string Name(Code code);

} // namespace EmotionalBalloon
