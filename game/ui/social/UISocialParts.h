#pragma once

#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the social panel, its lists and the requests popup show alike: a player's icon, the experience line, the
// localised texts of the family and texts formatted around another player's nickname, which is escaped so it cannot
// carry markup.
class UISocialParts {
public:
    UISocialParts() = delete;

    // The icon shown for a player whose identity names no table row: the first visitor, every new player's icon.
    static constexpr Managed::Code FallbackIconCode = Managed::Code::Visitor;
    static constexpr int FallbackIconId = 601001;

    static Vantor::Localization::LocalizationData Local(std::string_view key);
    // The sprite of the table row the identity names, else the fallback visitor's.
    static std::string IconOf(const Managed::Identity& identity);
    // "EXP {0}": a friend's experience comes as a floating-point number (at most 15 significant digits, a whole
    // number without decimals), the others' as an integer.
    static std::string ExpText(double exp);
    static std::string ExpText(std::int64_t exp);
    // The count line "{label} {count}/50".
    static std::string AmountText(const Vantor::Localization::LocalizationData& label, std::size_t count);
    // The localised format with {0} = the nickname, escaped.
    static std::string WithNickname(const Vantor::Localization::LocalizationData& format, const std::string& nickname);
    static std::string Nickname(const std::string& nickname);
    static void SetWaiting(bool on);
};
