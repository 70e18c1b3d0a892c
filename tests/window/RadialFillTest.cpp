/*
 * Checks the polygon a radial image fill is cut to, and the mapping between window and screen
 * coordinates, by arithmetic alone with no window opened. The fill tests ask for a fan of points
 * around its first point, then measure it with the two helpers: one sums its triangles, the other
 * tells whether a point is covered. The mapping tests fit a screen into a window, then send points
 * through the mapping and back.
 */
#include "engine/sdl/RadialFill.h"
#include "engine/sdl/ScreenMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Image;
using engine::RadialFill;
using engine::Rect;
using engine::Vector2;

// The fan's area, and whether a point lies in one of its triangles.
float FanArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    // Each triangle is made of the first point and two neighbours. The absolute value lets fans
    // wound either way add up, and fewer than three points give zero.
    for (size_t i = 1; i + 1 < p.size(); ++i)
        area += std::fabs((p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i + 1].x - p[0].x) * (p[i].y - p[0].y)) * 0.5f;
    return area;
}

bool InFan(const std::vector<Vector2>& p, Vector2 q) {
    auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); };
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const float d1 = cross(p[0], p[i], q), d2 = cross(p[i], p[i + 1], q), d3 = cross(p[i + 1], p[0], q);
        // A point outside a triangle sees edges on both sides, so mixed signs reject it. A zero,
        // meaning a point on an edge, still counts as inside.
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

TEST(RadialFillTest, SweepsStartAtTheirOriginAndTurnTheAskedWay) {
    // Centred on the origin with y upwards, so the signs of a test point name its quarter.
    const Rect r{-100.0f, -50.0f, 200.0f, 100.0f};
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside;
    };
    using M = Image::FillMethod;
    const std::vector<Case> cases{
        {"360 from the top, clockwise: upper right", M::Radial360, 2, true, 0.25f, {50, 25}, {-50, 25}},
        {"360 from the top, counter-clockwise: upper left", M::Radial360, 2, false, 0.25f, {-50, 25}, {50, 25}},
        {"360 from the bottom, clockwise: lower left", M::Radial360, 0, true, 0.25f, {-50, -25}, {50, -25}},
        {"360 from the right, clockwise: lower right", M::Radial360, 1, true, 0.25f, {50, -25}, {50, 25}},
        {"180 from the bottom, clockwise: left half", M::Radial180, 0, true, 0.5f, {-50, 25}, {50, 25}},
        {"90 from the lower-left corner, clockwise: by the left edge",
         M::Radial90,
         0,
         true,
         0.5f,
         {-90, 40},
         {90, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fan = RadialFill::Polygon(r, c.method, c.origin, c.clockwise, c.amount);
        // With fewer than three points nothing would be covered, and the check on the outside
        // point would pass for no reason.
        ASSERT_GE(fan.size(), 3u);
        EXPECT_TRUE(InFan(fan, c.inside));
        EXPECT_FALSE(InFan(fan, c.outside));
    }
}

TEST(RadialFillTest, FilledAreaFollowsTheAmountForAFullTurn) {
    const Rect r{0.0f, 0.0f, 100.0f, 100.0f};
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(amount);
        const auto fan = RadialFill::Polygon(r, Image::FillMethod::Radial360, 2, true, amount);
        // In a square, equal angles cover equal areas at multiples of an eighth. A quarter from
        // the top covers 2500; without the corner at (100, 100) it would be only 1250.
        EXPECT_NEAR(FanArea(fan), 10000.0f * amount, 1.0f) << "corners passed by the sweep are kept";
    }
    EXPECT_LT(RadialFill::Polygon(r, Image::FillMethod::Radial360, 0, true, 0.0f).size(), 3u) << "nothing shown";
}

TEST(ScreenMappingTest, FitsTheScreenCentredWithBarsOnTheLeftOverSides) {
    const auto tall = engine::ScreenMapping::Fit(540, 1080, 1080, 1080);
    EXPECT_FLOAT_EQ(tall.boxWidth, 540.0f);
    EXPECT_FLOAT_EQ(tall.boxY, 270.0f);
    // The tighter side sets the scale: 500 / 1080 makes the box 250 wide, leaving (1000 - 250) / 2
    // = 375 on the left.
    const auto wide = engine::ScreenMapping::Fit(1000, 500, 540, 1080);
    EXPECT_FLOAT_EQ(wide.boxHeight, 500.0f);
    EXPECT_FLOAT_EQ(wide.boxX, 375.0f);
    const auto degenerate = engine::ScreenMapping::Fit(0, 0, 0, 0);
    EXPECT_GT(degenerate.boxWidth, 0.0f) << "a minimised window maps without dividing by zero";
}

TEST(ScreenMappingTest, AScreenPixelAimedAtThroughTheWindowIsTheOneTheWindowPointGivesBack) {
    // A wide window: bars at the sides, the picture halved; screen pixels count from the lower left.
    const auto wide = engine::ScreenMapping::Fit(1000, 500, 540, 1080);
    const engine::Vector2 lowerLeft = wide.ScreenToWindow({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(lowerLeft.x, 375.0f);
    EXPECT_FLOAT_EQ(lowerLeft.y, 500.0f);
    // The first point is the screen's centre, which a flipped y leaves in place; the second is off
    // centre, so a flip made in one direction only would show.
    for (const engine::Vector2 screen : {engine::Vector2{270.0f, 540.0f}, engine::Vector2{12.5f, 1000.0f}}) {
        const engine::Vector2 window = wide.ScreenToWindow(screen);
        const engine::Vector2 back = wide.WindowToScreen(window.x, window.y);
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
    }
}

} // namespace
