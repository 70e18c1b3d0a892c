#include "engine/sdl/HiddenArea.h"
#include "engine/sdl/SpriteTextures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using engine::HiddenArea;
using engine::SpriteTextures;

bool Inside(const HiddenArea::Box& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Every pixel of the clip (and of the bounds, when given) that the area leaves open lies in exactly one part, and no
// other pixel lies in any.
TEST(HiddenAreaTest, PartsCoverWhatTheAreaLeavesOpenExactlyOnce) {
    const HiddenArea::Box noBounds{-1000, -1000, 3000, 3000};
    struct Case {
        const char* name;
        HiddenArea::Box clip;
        HiddenArea::Box area;
        HiddenArea::Box bounds;
        int parts;
    };
    const Case cases[] = {
        {"area in the middle", {0, 0, 40, 30}, {10, 8, 20, 12}, noBounds, 4},
        {"area over the whole clip", {5, 5, 10, 10}, {0, 0, 40, 40}, noBounds, 0},
        {"area apart from the clip", {0, 0, 20, 20}, {30, 30, 5, 5}, noBounds, 1},
        {"area along the top edge", {0, 0, 40, 30}, {0, 0, 40, 10}, noBounds, 1},
        {"area over a corner", {0, 0, 40, 30}, {30, -5, 20, 15}, noBounds, 2},
        {"bounds wholly under the area", {0, 0, 40, 30}, {10, 8, 20, 12}, {12, 10, 6, 6}, 0},
        {"bounds across the area's left edge", {0, 0, 40, 30}, {10, 8, 20, 12}, {4, 10, 10, 4}, 1},
        {"bounds outside the clip", {0, 0, 40, 30}, {10, 8, 20, 12}, {50, 50, 5, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenArea::Box parts[4];
        const int count = HiddenArea::PartsOutside(c.clip, c.area, &c.bounds, parts);
        EXPECT_EQ(count, c.parts);
        for (int y = -10; y < 60; ++y)
            for (int x = -10; x < 60; ++x) {
                int covering = 0;
                for (int i = 0; i < count; ++i)
                    covering += Inside(parts[i], x, y) ? 1 : 0;
                const bool open = Inside(c.clip, x, y) && Inside(c.bounds, x, y) && !Inside(c.area, x, y);
                ASSERT_EQ(covering, open ? 1 : 0) << "at " << x << "," << y;
            }
    }
}

// A picture whose see-through pixels are at `clear`, every other pixel opaque.
std::vector<std::uint32_t> PictureWithClear(int w, int h, const std::vector<std::pair<int, int>>& clear,
                                            std::uint32_t clearAlpha) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w * h), 0xFFC86432u);
    for (const auto& [x, y] : clear)
        pixels[static_cast<size_t>(y * w + x)] = (clearAlpha << 24) | 0xC86432u;
    return pixels;
}

TEST(HiddenAreaTest, APicturesOpaqueInsetStartsPastItsLastSeeThroughPixel) {
    struct Case {
        const char* name;
        int w, h;
        std::vector<std::pair<int, int>> clear;
        std::uint32_t clearAlpha;
        int inset;
    };
    const Case cases[] = {
        {"opaque throughout", 8, 8, {}, 0, 0},
        {"one clear corner", 8, 8, {{0, 0}}, 0, 1},
        {"a nearly opaque pixel still lets light through", 8, 8, {{7, 7}}, 254, 1},
        {"rounded corners", 10, 10, {{0, 0}, {1, 0}, {0, 1}, {9, 9}, {8, 9}, {9, 8}, {1, 1}}, 0, 2},
        {"a pixel inside, nearest the bottom", 10, 10, {{2, 7}}, 0, 3},
        {"a hole at the centre", 8, 8, {{4, 4}}, 0, -1},
        {"see-through across the middle", 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {1, 2}, {2, 1}}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> picture = PictureWithClear(c.w, c.h, c.clear, c.clearAlpha);
        EXPECT_EQ(SpriteTextures::OpaqueInset(picture.data(), c.w, c.h, c.w), c.inset);
    }
    EXPECT_EQ(SpriteTextures::OpaqueInset(nullptr, 4, 4, 4), -1);
}

} // namespace
