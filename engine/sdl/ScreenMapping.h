#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Where the rendered screen sits in the window and how window points map onto screen pixels. The game renders at
// the screen's size (Screen::width x height); the window shows that picture scaled to fit, centred, with bars on the
// two sides that are left over when the shapes differ. Window points count from the upper left, screen pixels from
// the lower left.
struct ScreenMapping {
    int windowWidth = 1;
    int windowHeight = 1;
    int screenWidth = 1;
    int screenHeight = 1;
    // The picture's box inside the window, in window points from the upper left.
    float boxX = 0.0f;
    float boxY = 0.0f;
    float boxWidth = 1.0f;
    float boxHeight = 1.0f;

    // The largest box of the screen's shape that fits the window. Sizes below one are taken as one.
    static ScreenMapping Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

    // A window point as a screen pixel. Points on the bars land outside the screen; they are kept as they are, so
    // a drag that leaves the picture still moves on.
    Vector2 WindowToScreen(float windowX, float windowY) const;
    // A screen pixel as the window point that shows it, the other way round (tools that drive the window by its
    // events aim at what the game shows).
    Vector2 ScreenToWindow(Vector2 screen) const;
};

} // namespace engine
