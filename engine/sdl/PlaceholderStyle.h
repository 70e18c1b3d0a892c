#pragma once

#include "engine/sprite/Color.h"

#include <string>
#include <string_view>

namespace engine {

// How a sprite without an image file is drawn: a rounded shape in a colour of its own key, labelled with the key's
// short name. The colour comes from a fixed hash of the key, so a placeholder looks the same in every run and on
// every machine, and neighbouring keys ("Visitor_01", "Visitor_02") still get clearly different hues.
class PlaceholderStyle {
public:
    // Opaque, with the hue taken from the key and saturation and lightness kept in a band where a dark label reads
    // well on it. The empty key is a neutral grey.
    static Color ColorForKey(std::string_view key);

    // The last part of a key after its folders ("Facility/Bakery/Bakery_Lv1" -> "Bakery_Lv1"), at most
    // `maxCharacters` characters (whole UTF-8 characters; an ellipsis marks a cut).
    static std::string ShortName(std::string_view key, int maxCharacters = 12);

    // The side of a placeholder in world units, when the sprite has no picture to give its size.
    static constexpr float WorldSize = 1.0f;
    // The colour of the name on a placeholder.
    static constexpr Color LabelColor{0.1f, 0.1f, 0.12f, 1.0f};
    // The corner radius as a fraction of the shorter side.
    static constexpr float CornerFraction = 0.2f;
};

} // namespace engine
