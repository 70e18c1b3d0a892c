/*
 * Tests points, circles and rays against a turned rectangle by moving the input into the box's own
 * frame, where the box is axis-aligned around the origin and is compared with its half extents.
 * Scale goes into the half extents and not into the frame, so ray distances stay in world units
 * and only the normal has to be turned back.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
void BoxCollider2D::SetSize(Vector2 size) {
    // A negative side becomes 0, which keeps the lower bound of the clamp in OverlapCircle from
    // passing the upper one.
    _size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

Vector2 BoxCollider2D::WorldHalfExtents() const {
    Vector3 scale = transform().LossyScale();
    // The absolute scale keeps a mirrored object's extents positive: size (2, 1) at scale (-3, 2)
    // gives (3, 1).
    return {_size.x * std::fabs(scale.x) * 0.5f, _size.y * std::fabs(scale.y) * 0.5f};
}

Vector2 BoxCollider2D::ToLocal(Vector2 world) const {
    return Vector2::RotateZ(world - WorldCenter(), -transform().RotationZ());
}

Vector2 BoxCollider2D::ToWorldDirection(Vector2 local) const {
    return Vector2::RotateZ(local, transform().RotationZ());
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    Vector2 p = ToLocal(point);
    Vector2 h = WorldHalfExtents();
    return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y;
}

bool BoxCollider2D::OverlapCircle(Vector2 center, float radius) const {
    Vector2 p = ToLocal(center);
    Vector2 h = WorldHalfExtents();
    Vector2 closest{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y)};
    return (p - closest).SqrMagnitude() <= radius * radius;
}

bool BoxCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                                 Vector2& normal) const {
    Vector2 o = ToLocal(origin);
    Vector2 d = Vector2::RotateZ(direction, -transform().RotationZ());
    Vector2 h = WorldHalfExtents();
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y) {
        distance = 0.0f;
        normal = -direction;
        return true;
    }
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    Vector2 nearNormal{};
    const float origins[2] = {o.x, o.y};
    const float dirs[2] = {d.x, d.y};
    const float halves[2] = {h.x, h.y};
    // Each axis narrows the stretch of the ray that lies in the box. From (-5, 0) along (1, 0)
    // with half extents (1, 1), x gives 4 to 6 and y is parallel but within, so the hit is at 4
    // with normal (-1, 0).
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(dirs[axis]) < 1e-8f) {
            if (std::fabs(origins[axis]) > halves[axis])
                return false;
            continue;
        }
        float t1 = (-halves[axis] - origins[axis]) / dirs[axis];
        float t2 = (halves[axis] - origins[axis]) / dirs[axis];
        float sign = -1.0f;
        // A ray running towards the negative side enters through the high face, so the normal
        // turns positive.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearNormal = axis == 0 ? Vector2{sign, 0.0f} : Vector2{0.0f, sign};
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar || tFar < 0.0f)
            return false;
    }
    if (tNear < 0.0f || tNear > maxDistance)
        return false;
    distance = tNear;
    normal = ToWorldDirection(nearNormal);
    return true;
}

} // namespace engine
