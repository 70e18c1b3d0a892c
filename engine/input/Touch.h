#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One finger on the screen as the current frame sees it. Positions are screen pixels.
struct Touch {
    // The pointer id the finger was reported with; stays the same from its begin to its end.
    int fingerId = 0;
    // The lowest slot free when the finger went down ("touch1" is the second finger down).
    int slot = 0;
    Vector2 position{};
    // Movement since the previous frame.
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
    // Unscaled seconds at which the finger went down.
    double startTime = 0.0;
};

} // namespace engine
