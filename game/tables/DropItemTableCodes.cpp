/*
 * Turns drop codes and kinds into text for messages. Both overloads map the enumerators in a
 * switch and share one fallback, the decimal value.
 */
#include "game/tables/DropItemTableCodes.h"

namespace DropItem {

std::string Name(Code code) {
    switch (code) {
    case Code::None:
        return "None";
    case Code::Coin:
        return "Coin";
    case Code::Acorn:
        return "Acorn";
    case Code::Shell:
        return "Shell";
    case Code::Gem:
        return "Gem";
    case Code::StaffDress:
        return "StaffDress";
    case Code::StaffStory:
        return "StaffStory";
    case Code::VisitorStory:
        return "VisitorStory";
    case Code::FishingBait:
        return "FishingBait";
    case Code::Garbage:
        return "Garbage";
    }
    // Reached when no case returned, since an enum variable can hold a number that has no
    // enumerator: 105 gives "105". Without a default label, compilers can warn about an enumerator
    // left out.
    return std::to_string(static_cast<std::int32_t>(code));
}

std::string Name(Kind kind) {
    switch (kind) {
    case Kind::None:
        return "None";
    case Kind::Payment:
        return "Payment";
    case Kind::Garbage:
        return "Garbage";
    case Kind::FishingBait:
        return "FishingBait";
    }
    return std::to_string(static_cast<std::int32_t>(kind));
}

} // namespace DropItem
