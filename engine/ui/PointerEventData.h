#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// One pointer as the event system routes it: a finger (its id) or the mouse (InputSystem::MousePointerId). Positions
// are screen pixels from the lower left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};
    // Movement since the previous frame.
    Vector2 delta{};
    Vector2 pressPosition{};
    // The topmost raycast target under the pointer as the event was raised (none over no widget).
    GameObject* pointerCurrentRaycast = nullptr;
    // The object that took the press (its down or click handler) and the one being dragged.
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // Still a click when released: cleared once a drag begins on another object than the pressed one.
    bool eligibleForClick = false;
    // Unscaled seconds of the press.
    double pressTime = 0.0;
    int clickCount = 0;
};

} // namespace engine
