#pragma once

namespace engine {

// The size of the screen in pixels. Headless it is whatever was set (a 1080 by 1920 portrait phone at start); the
// window sets it from its drawable size.
class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int width();
    static int height();
    static bool fullScreen();

    // Sizes below 1 pixel are refused (logged) and the old size stays.
    static void SetSize(int width, int height);
    // The game's request for a render resolution; headless it becomes the screen size.
    static void SetResolution(int width, int height, bool fullScreen);
};

} // namespace engine
