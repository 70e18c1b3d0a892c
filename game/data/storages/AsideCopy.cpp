/*
 * Writes a text to the preferences under a key made of the caller's key, a reason and the current
 * UTC second, probing numbered suffixes until an unused one turns up.
 */
#include "game/data/storages/AsideCopy.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"

#include <ctime>

std::string AsideCopy::UtcStamp(long long unixSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // plain second count stands in.
    if (std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc) == 0)
        return std::to_string(unixSeconds);
    return text;
}

std::string AsideCopy::Keep(const std::string& key, std::string_view reason, const std::string& text) {
    const std::string base = key + "." + std::string(reason) + "." + UtcStamp(engine::WallClock::NowUnixSeconds());
    std::string aside = base;
    for (int copy = 2; engine::PlayerPrefs::HasKey(aside); ++copy)
        aside = base + "-" + std::to_string(copy);
    engine::PlayerPrefs::SetString(aside, text);
    return aside;
}
