/*
 * Computes the centred box the screen fills in the window and converts points both ways through
 * it, flipping y because the two sides count it from opposite edges.
 */
#include "engine/sdl/ScreenMapping.h"

#include <algorithm>

namespace engine {

// The smaller ratio wins so both sides fit: a 400 x 600 screen in an 800 x 600 window has ratios 2
// and 1, so the box is 400 x 600 at x 200.
ScreenMapping ScreenMapping::Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    ScreenMapping m;
    m.windowWidth = std::max(windowWidth, 1);
    m.windowHeight = std::max(windowHeight, 1);
    m.screenWidth = std::max(screenWidth, 1);
    m.screenHeight = std::max(screenHeight, 1);
    const float scale = std::min(static_cast<float>(m.windowWidth) / static_cast<float>(m.screenWidth),
                                 static_cast<float>(m.windowHeight) / static_cast<float>(m.screenHeight));
    m.boxWidth = static_cast<float>(m.screenWidth) * scale;
    m.boxHeight = static_cast<float>(m.screenHeight) * scale;
    m.boxX = (static_cast<float>(m.windowWidth) - m.boxWidth) * 0.5f;
    m.boxY = (static_cast<float>(m.windowHeight) - m.boxHeight) * 0.5f;
    return m;
}

// In that example window point (200, 0) becomes screen pixel (0, 600).
Vector2 ScreenMapping::WindowToScreen(float windowX, float windowY) const {
    const float x = (windowX - boxX) * static_cast<float>(screenWidth) / boxWidth;
    const float yFromTop = (windowY - boxY) * static_cast<float>(screenHeight) / boxHeight;
    return {x, static_cast<float>(screenHeight) - yFromTop};
}

Vector2 ScreenMapping::ScreenToWindow(Vector2 screen) const {
    return {boxX + screen.x * boxWidth / static_cast<float>(screenWidth),
            boxY + (static_cast<float>(screenHeight) - screen.y) * boxHeight / static_cast<float>(screenHeight)};
}

} // namespace engine
