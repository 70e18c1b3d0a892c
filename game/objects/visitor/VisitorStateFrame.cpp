/*
 * Turns the integer result of a walk into readable text for the failure log.
 */
#include "game/objects/visitor/VisitorStateFrame.h"

std::string VisitorFrame::ResultName(std::int32_t resultCode) {
    switch (static_cast<CharacterBehavior::Result>(resultCode)) {
    case CharacterBehavior::Result::Success:
        return "Success";
    case CharacterBehavior::Result::InvalidTarget:
        return "InvalidTarget";
    case CharacterBehavior::Result::StopedByCommand:
        return "StopedByCommand";
    case CharacterBehavior::Result::Disrupter:
        return "Disrupter";
    case CharacterBehavior::Result::Dirty:
        return "Dirty";
    case CharacterBehavior::Result::NoFlower:
        return "NoFlower";
    case CharacterBehavior::Result::NoGate:
        return "NoGate";
    }
    // The cast above accepts any integer, so a code that matches no case arrives here and is
    // logged as its decimal number.
    return std::to_string(resultCode);
}
