#pragma once

#include <string>

namespace engine {

// A control path an action reads and the interaction that shapes it on this binding (empty: the action's own).
// Paths: "touchscreen/primaryTouch/press", "touchscreen/primaryTouch/tap" (the first finger's contact, judged by a
// tap interaction), "touchscreen/primaryTouch/position", "touchscreen/touch<N>/press", "touchscreen/touch<N>/position"
// (the finger in slot N), "touchscreen/press" (any finger down), "mouse/leftButton", "pointer/position" (the mouse
// or the first finger, whichever moved last). Interactions: "press", "tap", "hold".
struct InputBinding {
    std::string path;
    std::string interactions;
};

} // namespace engine
