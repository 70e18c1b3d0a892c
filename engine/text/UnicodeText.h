#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 text as the game's name rules read it: code points decoded strictly, lengths in UTF-16 units, and letters
// and digits as glibc's C.UTF-8 locale classifies them, whatever locale the process runs in. The game and its
// server both judge nicknames through it, so they always agree.
class UnicodeText {
public:
    // No overlong forms, no surrogates, nothing above U+10FFFF; none for any other text.
    static std::optional<std::vector<std::uint32_t>> CodePoints(std::string_view text);
    // Whether the text is well-formed UTF-8 in that sense.
    static bool IsUtf8(std::string_view text);
    // Whether the text is UTF-8 of printable characters only: no control, format, private-use or unassigned
    // character and no line or paragraph separator (spaces are printable).
    static bool IsPrintable(std::string_view text);
    // The text with every letter that looks like another folded onto one of its kind (Unicode's confusable
    // skeleton: a Cyrillic "а" and a full-width "ａ" become "a"), for comparing texts by how they look; empty for
    // text that is not UTF-8. Case is kept: "A" and "a" stay apart.
    static std::string Skeleton(std::string_view text);
    // The length in UTF-16 units (a character beyond the first plane counts 2); -1 for text that is not UTF-8.
    static int Utf16Length(std::string_view text);
    // Whether every character is an ASCII letter or digit or a letter or digit of another script. Each UTF-16 unit is
    // judged, and half of a surrogate pair is no letter, so nothing beyond the first plane passes.
    static bool IsLettersAndDigits(std::string_view text);
};

} // namespace engine
