/*
 * Checks the colours and short names that PlaceholderStyle derives from an asset key. The colour
 * tests compare one key with fixed numbers and a row of similar keys with each other, using
 * Luminance for brightness. The name test runs a table of keys, including empty and multi-byte
 * ones, against the exact bytes expected.
 */
#include "engine/EngineTestFixture.h"

#include "engine/sdl/PlaceholderStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::PlaceholderStyle;

// The weights add up to 1, so white gives 1 and a grey gives its own channel value.
float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(PlaceholderStyleTest, ColourIsFixedPerKeyAcrossRunsAndMachines) {
    // The colour comes from a fixed hash, never from the process: this value holds in every build.
    const Color bakery = PlaceholderStyle::ColorForKey("Facility/Bakery");
    engine::Runtime::ResetAll();
    EXPECT_EQ(PlaceholderStyle::ColorForKey("Facility/Bakery"), bakery);
    EXPECT_NEAR(bakery.r, 0.869706f, 1e-4f);
    EXPECT_NEAR(bakery.g, 0.762067f, 1e-4f);
    EXPECT_NEAR(bakery.b, 0.504882f, 1e-4f);
    EXPECT_EQ(bakery.a, 1.0f);
}

TEST(PlaceholderStyleTest, NeighbouringKeysGetReadableDistinctColours) {
    std::vector<std::string> keys;
    for (int i = 1; i <= 12; ++i)
        keys.push_back("Visitor/Visitor_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    std::set<int> hues;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const Color c = PlaceholderStyle::ColorForKey(key);
        EXPECT_EQ(c.a, 1.0f);
        // Light enough for the dark name on it, coloured enough to tell apart from grey.
        EXPECT_GT(Luminance(c), 0.4f);
        EXPECT_GT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.15f);
        // Rounds each channel to a step from 0 to 20 and packs the three into one number: (1.0,
        // 0.5, 0.0) gives 201000. Nearly equal colours can therefore count as one.
        hues.insert(static_cast<int>(std::lround(c.r * 20)) * 10000 + static_cast<int>(std::lround(c.g * 20)) * 100 +
                    static_cast<int>(std::lround(c.b * 20)));
    }
    // Of the 12 keys, one may share its rounded colour with another.
    EXPECT_GE(hues.size(), keys.size() - 1) << "keys that differ in one character still look different";
}

TEST(PlaceholderStyleTest, ShortNameIsTheLastPartCutAtWholeCharacters) {
    struct Case {
        std::string key;
        // Counted in characters with the ellipsis included: at 12, a long name keeps 11.
        int max;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"Facility/Bakery/Bakery_Lv1", 12, "Bakery_Lv1"},
        {"Bakery", 12, "Bakery"},
        {"Folder/", 12, "Folder"},
        {"UI\\Popup_Background_Large", 12, "Popup_Backg\xE2\x80\xA6"},
        // Korean characters are three bytes each: the cut falls between characters.
        {"Staff/\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC", 3, "\xEA\xB0\x80\xEB\x82\x98\xE2\x80\xA6"},
        {"", 12, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlaceholderStyle::ShortName(c.key, c.max), c.expected);
    }
}

} // namespace
