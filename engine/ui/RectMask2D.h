#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Clips the widgets under it to its own rectangle: the window draws nothing of them outside it, and the pointer
// does not hit them there (a scroll view's viewport).
class RectMask2D : public Component {
public:
    // Whether every enabled mask above `object` (on active objects) lets this screen point through.
    static bool PassesMasks(const GameObject& object, Vector2 screenPoint);
};

} // namespace engine
