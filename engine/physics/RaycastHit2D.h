#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One result of a 2D ray query: the collider (none: no hit), where the ray met it, the surface normal there and the
// distance from the ray's origin. The pointers stay valid until the end of the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
