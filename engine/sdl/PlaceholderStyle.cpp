/*
 * Derives a placeholder's colour and label from nothing but its key. The colour path hashes the
 * key's bytes and spends separate bits of the hash on hue, saturation and lightness before
 * converting to RGB. The label path strips folders and shortens what is left by whole characters.
 * Neither keeps any state.
 */
#include "engine/sdl/PlaceholderStyle.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// FNV-1a: fixed across compilers and runs, unlike std::hash.
uint32_t KeyHash(std::string_view key) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127, as in UTF-8 names, from being sign-extended
    // into the hash.
    for (unsigned char c : key) {
        h ^= c;
        h *= 16777619u;
    }
    // Final avalanche so that keys differing only in their last character spread over the whole hue circle.
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// The hue is a circle of length 1, so a `t` shifted past either end is brought back first: 0.9 +
// 1/3 becomes about 0.233.
float HueToChannel(float p, float q, float t) {
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

Color FromHsl(float h, float s, float l) {
    const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    return {HueToChannel(p, q, h + 1.0f / 3.0f), HueToChannel(p, q, h), HueToChannel(p, q, h - 1.0f / 3.0f), 1.0f};
}

bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

Color PlaceholderStyle::ColorForKey(std::string_view key) {
    if (key.empty())
        return {0.6f, 0.6f, 0.6f, 1.0f};
    const uint32_t h = KeyHash(key);
    // Dividing by 65536 rather than 65535 keeps the hue below 1. Saturation lands in 0.45 to 0.70
    // and lightness in 0.62 to 0.74.
    const float hue = static_cast<float>(h & 0xFFFFu) / 65536.0f;
    const float saturation = 0.45f + 0.25f * static_cast<float>((h >> 16) & 0xFFu) / 255.0f;
    const float lightness = 0.62f + 0.12f * static_cast<float>((h >> 24) & 0xFFu) / 255.0f;
    return FromHsl(hue, saturation, lightness);
}

std::string PlaceholderStyle::ShortName(std::string_view key, int maxCharacters) {
    std::string_view name = key;
    // Trailing separators go first, or "Facility/Bakery/" would give an empty name instead of
    // "Bakery".
    while (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        name.remove_suffix(1);
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (maxCharacters < 1)
        maxCharacters = 1;

    // Counts whole characters so a cut never splits a Korean or Chinese character.
    size_t cut = 0;
    int characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (IsContinuationByte(static_cast<unsigned char>(name[i])))
            continue;
        if (characters == maxCharacters) {
            cut = i;
            break;
        }
        ++characters;
    }
    // A real cut follows at least one character, so 0 can stand for a name that fits.
    if (cut == 0)
        return std::string(name);
    // Leaves room for the ellipsis within the limit.
    size_t keep = 0;
    int kept = 0;
    for (size_t i = 0; i < cut; ++i) {
        if (IsContinuationByte(static_cast<unsigned char>(name[i])))
            continue;
        // With a limit of 4, "abcdefg" keeps "abc" and the ellipsis; with a limit of 1 only the
        // ellipsis remains.
        if (kept == maxCharacters - 1) {
            keep = i;
            break;
        }
        ++kept;
    }
    return std::string(name.substr(0, keep)) + "\xE2\x80\xA6";
}

} // namespace engine
