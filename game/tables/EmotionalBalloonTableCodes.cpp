/*
 * Gives balloon codes a readable form for messages, falling back to the number.
 */
#include "game/tables/EmotionalBalloonTableCodes.h"

namespace EmotionalBalloon {

std::string Name(Code code) {
    switch (code) {
    case Code::None:
        return "None";
    case Code::Waiting:
        return "Waiting";
    case Code::Satisfied:
        return "Satisfied";
    case Code::Angry:
        return "Angry";
    case Code::Interruption:
        return "Interruption";
    case Code::Alarm:
        return "Alarm";
    }
    // A value outside the enumerators, such as 6, ends up here and prints as "6".
    return std::to_string(static_cast<std::int32_t>(code));
}

} // namespace EmotionalBalloon
