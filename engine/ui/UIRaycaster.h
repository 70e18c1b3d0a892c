#pragma once

#include "engine/core/Vector2.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// What the pointer hits at a screen point: the raycast targets of every root canvas, topmost first (screen canvases
// over world canvases, higher sorting first, later siblings over earlier ones). A graphic counts when it is shown,
// is a raycast target, no canvas group above lets the pointer through, no mask above clips the point away and the
// point lies inside its rectangle as shown (world canvases through their camera).
class UIRaycaster {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* gameObject = nullptr;
        Canvas* canvas = nullptr;
    };

    static std::vector<Hit> RaycastAll(Vector2 screenPoint);
    // The topmost hit's object, or none.
    static GameObject* RaycastTop(Vector2 screenPoint);
    static bool IsOverUI(Vector2 screenPoint);
};

} // namespace engine
