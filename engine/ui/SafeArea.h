#pragma once

#include "engine/camera/Rect.h"

namespace engine {

// The part of the screen, in pixels from the lower left, that no notch or rounded corner covers. Until the window
// (or a test) sets one, it is the whole screen, following the screen's size.
class SafeArea {
public:
    static Rect Get();
    static void Set(Rect area);
    // Back to the whole screen.
    static void Clear();
};

} // namespace engine
