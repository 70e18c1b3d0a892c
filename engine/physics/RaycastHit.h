#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Collider;

// One result of a 3D ray or sphere cast: the collider, the point on its surface, the surface normal there and the
// distance the ray (or the sphere's centre) travelled. The collider pointer stays valid until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
