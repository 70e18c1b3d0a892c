#pragma once

#include "engine/core/Paths.h"
#include "engine/events/Event.h"
#include "engine/localization/LocaleInfo.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The game's string tables in every shipped locale, loaded from `<content>/localization/<locale>/<Table>.json`,
// and the locale the player reads them in. Texts fall back to English, then to the entry key, so a gap in the
// content shows up as a key on screen rather than as a failure.
class Localization {
public:
    // Raised with the newly selected locale code after a real change.
    static Event<const std::string&> OnSelectedLocaleChanged;

    // "en", "ko", "id-ID", "zh-Hans", in this order (the order of the language selector and stored locale indices).
    static std::span<const LocaleInfo> Locales();
    static bool IsKnownLocale(std::string_view code);
    // "System", "Model", "UI", "Dialogue".
    static std::span<const std::string_view> Tables();

    // Loads (or reloads) every table of every locale. A missing file leaves that table empty with a warning; a
    // malformed one is logged as an error and its table stays empty. Marks the service initialised either way;
    // returns false when any file was missing or malformed.
    static bool Initialize(const std::string& contentDir = Paths::ContentDir());
    static bool IsInitialized();

    static std::string SelectedLocale();
    // Unknown codes are refused with a warning. Handlers run only when the locale actually changes.
    static bool SetSelectedLocale(std::string_view code);

    // The locale matching the system language (LC_ALL, LC_MESSAGES, LANG: the first one set), read now.
    static std::string SystemLocale();
    // Maps a POSIX language value such as "ko_KR.UTF-8" to a shipped locale code; anything unrecognised is "en".
    static std::string LocaleForSystemLanguage(std::string_view language);

    // The entry's text in the selected locale, else in English, else the entry key itself.
    static std::string GetLocalizedString(std::string_view table, std::string_view entry);
    // True when the locale's table holds a non-empty text for the entry (what the look-up would use).
    static bool Has(std::string_view table, std::string_view entry, std::string_view locale);
    // Every entry key of a table in a locale, sorted; empty for unknown tables or locales.
    static std::vector<std::string> Entries(std::string_view table, std::string_view locale);

    // Forgets every table and handler and goes back to the system's locale (also run by ProcessReset).
    static void Reset();
};

} // namespace engine
