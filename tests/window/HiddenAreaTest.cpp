/*
 * Tests how the renderer leaves out drawing that an opaque picture would cover. The first two
 * tests check the rectangle arithmetic pixel by pixel: they ask for the parts of a clip left open
 * by one or two areas, then compare those parts with a plain inside-or-outside test at each point.
 * The third test checks how far in from its edges a picture becomes fully opaque. The last one
 * draws four stacked panels in a window and reads single pixels, so a part wrongly left out shows
 * up as a wrong colour.
 */
#include "WindowTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/sdl/HiddenArea.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SpriteTextures.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using engine::HiddenArea;
using engine::SpriteTextures;

// Left and top edges belong to the box, right and bottom edges do not. Two boxes that share an
// edge therefore never claim the same pixel: with {0, 0, 40, 15} and {0, 15, 40, 15}, row 15 lies
// only in the second.
bool Inside(const HiddenArea::Box& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Every pixel of the clip (and of the bounds, when given) that the area leaves open lies in exactly one part, and no
// other pixel lies in any.
TEST(HiddenAreaTest, PartsCoverWhatTheAreaLeavesOpenExactlyOnce) {
    // Reaches from -1000 to 1999 both ways, well past every clip and the scanned points, so cases
    // using it depend on clip and area alone.
    const HiddenArea::Box noBounds{-1000, -1000, 3000, 3000};
    struct Case {
        const char* name;
        HiddenArea::Box clip;
        HiddenArea::Box area;
        HiddenArea::Box bounds;
        int parts;
    };
    // An area in the middle leaves a strip on each of its four sides. Over the corner, the area
    // covers x 30 to 49 and y -5 to 9, leaving an L shape that takes two rectangles. Bounds across
    // the left edge span x 4 to 13, and the area starts at x 10, so one part remains: x 4 to 9, y
    // 10 to 13.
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
        // The scan starts before the clip's origin and runs past its far edges, so a part that
        // spills outside the clip is caught as well as a gap within it.
        for (int y = -10; y < 60; ++y)
            for (int x = -10; x < 60; ++x) {
                // Parts are counted rather than flagged: 0 on an open pixel is a gap, and 2 is an
                // overlap, which would draw a see-through picture twice there.
                int covering = 0;
                for (int i = 0; i < count; ++i)
                    covering += Inside(parts[i], x, y) ? 1 : 0;
                const bool open = Inside(c.clip, x, y) && Inside(c.bounds, x, y) && !Inside(c.area, x, y);
                ASSERT_EQ(covering, open ? 1 : 0) << "at " << x << "," << y;
            }
    }
}

// With two rectangles, every pixel of the clip (and bounds) outside both lies in exactly one part.
TEST(HiddenAreaTest, PartsOutsideTwoAreasCoverWhatBothLeaveOpenExactlyOnce) {
    struct Case {
        const char* name;
        HiddenArea::Box clip;
        HiddenArea::Box areas[2];
        // Null means that only the clip limits the result.
        const HiddenArea::Box* bounds;
    };
    const HiddenArea::Box across{4, 4, 30, 8};
    // The number of parts is not fixed here, only their cover, so the way the open space is cut up
    // may change. The two halves of "together over the clip" leave no open pixel, so any part that
    // touches the clip fails that case.
    const Case cases[] = {
        {"apart", {0, 0, 40, 30}, {{2, 2, 10, 10}, {20, 15, 10, 10}}, nullptr},
        {"overlapping", {0, 0, 40, 30}, {{5, 5, 20, 15}, {15, 10, 20, 15}}, nullptr},
        {"one inside the other", {0, 0, 40, 30}, {{5, 5, 30, 20}, {10, 10, 5, 5}}, nullptr},
        {"together over the clip", {0, 0, 40, 30}, {{0, 0, 40, 15}, {0, 15, 40, 15}}, nullptr},
        {"with bounds", {0, 0, 40, 30}, {{5, 5, 10, 10}, {20, 2, 10, 20}}, &across},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenArea::Box parts[HiddenArea::MaxParts];
        const int count = HiddenArea::PartsOutsideAll(c.clip, c.areas, 2, c.bounds, parts);
        // The loop below reads `count` entries of `parts`, so a count above the array's size has
        // to end the test first.
        ASSERT_LE(count, HiddenArea::MaxParts);
        for (int y = -5; y < 40; ++y)
            for (int x = -5; x < 50; ++x) {
                int covering = 0;
                for (int i = 0; i < count; ++i)
                    covering += Inside(parts[i], x, y) ? 1 : 0;
                const bool open = Inside(c.clip, x, y) && (!c.bounds || Inside(*c.bounds, x, y)) &&
                                  !Inside(c.areas[0], x, y) && !Inside(c.areas[1], x, y);
                ASSERT_EQ(covering, open ? 1 : 0) << "at " << x << "," << y;
            }
    }
}

// A picture whose see-through pixels are at `clear`, every other pixel opaque.
std::vector<std::uint32_t> PictureWithClear(int w, int h, const std::vector<std::pair<int, int>>& clear,
                                            std::uint32_t clearAlpha) {
    // Alpha sits in the top byte. A clear pixel keeps the colour bits and changes only that byte,
    // so alpha 254 gives 0xFEC86432 beside the opaque 0xFFC86432.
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
    // The inset is the same on all four sides, and the see-through pixel deepest from its nearest
    // edge decides it. Pixel (2, 7) of a 10 x 10 picture has two pixels between it and the left
    // and bottom edges, so the inset is 3. The hole at (4, 4) of an 8 x 8 picture would need 4,
    // which leaves nothing, hence -1.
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
    // No pixels at all gives the same answer as a picture without an opaque middle.
    EXPECT_EQ(SpriteTextures::OpaqueInset(nullptr, 4, 4, 4), -1);
}

// A panel opened over another: what lies between the two shows only outside the upper one, and what lies on the
// upper one shows on it, with everything left open drawn as before.
class HiddenAreaDrawTest : public WindowTest {};

TEST_F(HiddenAreaDrawTest, APanelOverAnotherHidesWhatLiesBetweenThemAndNothingElse) {
    using Vantor::UI::WidgetFactory;
    OpenWindow();
    // Red and green are see-through, so their pixels also show what was drawn beneath them; grey
    // and blue are opaque and can hide things.
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f}, red{1.0f, 0.0f, 0.0f, 0.8f}, blue{0.0f, 0.0f, 1.0f, 1.0f},
        green{0.0f, 1.0f, 0.0f, 0.9f};
    engine::GameObject* canvas = WidgetFactory::CreateScreenCanvas("Panels", 10);
    WidgetFactory::AddImage(*WidgetFactory::CreateCentred("Lower", canvas, {1000.0f, 2000.0f}), grey);
    WidgetFactory::AddImage(*WidgetFactory::CreateCentred("Between", canvas, {800.0f, 800.0f}), red);
    WidgetFactory::AddImage(*WidgetFactory::CreateCentred("Upper", canvas, {400.0f, 400.0f}), blue);
    WidgetFactory::AddImage(*WidgetFactory::CreateCentred("OnTop", canvas, {100.0f, 100.0f}), green);
    const engine::PixelImage image = Capture(2);
    const int cx = image.width / 2, cy = image.height / 2;
    // Ordinary alpha blending onto an opaque colour. Red at 0.8 over grey gives 0.8 + 0.5 * 0.2 =
    // 0.9 for red and 0.1 for green and blue.
    auto over = [](engine::Color top, engine::Color below) {
        auto mix = [&](float t, float b) { return t * top.a + b * (1.0f - top.a); };
        return engine::Color{mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1.0f};
    };
    const engine::Color clear = session->GetRenderer()->ClearColor();
    // The sample points rely on the canvas being drawn at half size: "Upper" reaches 100 pixels
    // from the centre, "OnTop" 25 and "Between" 200. So 70 to the right is bare blue, and 150 is
    // red over grey.
    EXPECT_TRUE(Near(image.At(cx, cy), over(green, blue))) << std::hex << image.At(cx, cy);
    EXPECT_TRUE(Near(image.At(cx + 70, cy), blue)) << std::hex << image.At(cx + 70, cy);
    EXPECT_TRUE(Near(image.At(cx + 150, cy), over(red, grey))) << std::hex << image.At(cx + 150, cy);
    // Samples above the upper panel as well as beside it, since these lie in different parts of
    // what the panel leaves open.
    EXPECT_TRUE(Near(image.At(cx, cy - 150), over(red, grey))) << std::hex << image.At(cx, cy - 150);
    EXPECT_TRUE(Near(image.At(cx + 230, cy + 300), grey)) << std::hex << image.At(cx + 230, cy + 300);
    // "Lower" is 500 pixels wide in a 540 pixel window, so the corner must still show the clear
    // colour.
    EXPECT_TRUE(Near(image.At(2, 2), clear)) << std::hex << image.At(2, 2);
    engine::GameObject::Destroy(canvas);
}

} // namespace
