/*
 * Maps language codes to locale positions and switches the service's selected locale by position,
 * so the service's locale list has to follow the order of LocaleIndex.
 */
#include "vantor/Localization/LocalizationUtility.h"

#include "engine/localization/Localization.h"

#include <cstddef>

namespace Vantor::Localization {

LocaleIndex LocalizationUtility::GetLocaleIndex(std::string_view languageCode) {
    if (languageCode == English)
        return LocaleIndex::English;
    if (languageCode == Korean)
        return LocaleIndex::Korean;
    if (languageCode == Indonesian)
        return LocaleIndex::Indonesian;
    if (languageCode == Chinese)
        return LocaleIndex::Chinese;
    return LocaleIndex::English;
}

std::string LocalizationUtility::GetCurrentLanguageCode() {
    return engine::Localization::SelectedLocale();
}

void LocalizationUtility::SetLanguage(std::string_view languageCode) {
    const auto locales = engine::Localization::Locales();
    const auto index = static_cast<std::size_t>(GetLocaleIndex(languageCode));
    // With fewer locales than positions the selection stays as it was: "zh-Hans" maps to 3, so a
    // list of three entries changes nothing.
    if (index >= locales.size())
        return;
    engine::Localization::SetSelectedLocale(locales[index].code);
}

} // namespace Vantor::Localization
