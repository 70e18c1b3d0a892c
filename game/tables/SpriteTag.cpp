/*
 * Builds the markup that places an inline picture in a message. The currency and drop overloads
 * translate their own enum into a sprite code, and the code overload turns that into text through
 * CodeName, so the spelling of a named tag is decided in one place. The index overload goes round
 * the names altogether.
 */
#include "game/tables/SpriteTag.h"

#include "engine/log/Format.h"

std::string SpriteTag::CodeName(Code code) {
    switch (code) {
    case Code::None:
        return "None";
    case Code::BulletPoint:
        return "BulletPoint";
    case Code::NextSymbol:
        return "NextSymbol";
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
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer: 42
    // gives "42", and the tag becomes "<sprite name=42>".
    return std::to_string(static_cast<std::int32_t>(code));
}

std::string SpriteTag::GetTag(Code code) {
    return "<sprite name=" + CodeName(code) + ">";
}

std::string SpriteTag::GetTag(int index) {
    return engine::Format("<sprite={0}>", index);
}

std::string SpriteTag::GetTag(Managed::CurrencyCode currencyCode) {
    switch (currencyCode) {
    case Managed::CurrencyCode::Coin:
        return GetTag(Code::Coin);
    case Managed::CurrencyCode::Acorn:
        return GetTag(Code::Acorn);
    case Managed::CurrencyCode::Shell:
        return GetTag(Code::Shell);
    case Managed::CurrencyCode::Gem:
        return GetTag(Code::Gem);
    default:
        // An empty string, not the None tag, so a caller can append the result without adding
        // markup to the message.
        return {};
    }
}

std::string SpriteTag::GetTag(DropItem::Code dropCode) {
    switch (dropCode) {
    case DropItem::Code::Coin:
        return GetTag(Code::Coin);
    case DropItem::Code::Acorn:
        return GetTag(Code::Acorn);
    case DropItem::Code::Shell:
        return GetTag(Code::Shell);
    case DropItem::Code::Gem:
        return GetTag(Code::Gem);
    case DropItem::Code::StaffDress:
        return GetTag(Code::StaffDress);
    case DropItem::Code::StaffStory:
        return GetTag(Code::StaffStory);
    case DropItem::Code::VisitorStory:
        return GetTag(Code::VisitorStory);
    case DropItem::Code::FishingBait:
        return GetTag(Code::FishingBait);
    default:
        return {};
    }
}
