#pragma once

#include "vantor/Localization/LocaleIndex.h"

#include <string>
#include <string_view>

namespace Vantor::Localization {

// The game's four language codes (the ones stored in the player's preferences) and the switch between them.
class LocalizationUtility {
public:
    static constexpr std::string_view English = "en";
    static constexpr std::string_view Korean = "ko";
    static constexpr std::string_view Indonesian = "id-ID";
    static constexpr std::string_view Chinese = "zh-Hans";

    // The locale position of a language code; any code outside the four is English.
    static LocaleIndex GetLocaleIndex(std::string_view languageCode);
    // The code of the locale the localisation service has selected.
    static std::string GetCurrentLanguageCode();
    // Selects the locale at GetLocaleIndex(languageCode).
    static void SetLanguage(std::string_view languageCode);
};

} // namespace Vantor::Localization
