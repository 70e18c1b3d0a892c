/*
 * Answers closest-point and ray queries for a box turned about the Z axis. Each query is moved
 * into the box's own axes, solved there against the half extents, and rotated back to world space.
 * Scale goes into the half extents and not into the local points, so distances measured locally
 * are world distances.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
void BoxCollider::SetSize(Vector3 size) {
    _size = {std::max(0.0f, size.x), std::max(0.0f, size.y), std::max(0.0f, size.z)};
}

// The absolute values keep a mirrored (negative) scale from producing negative extents, which
// std::clamp in ClosestPoint could not accept as bounds.
Vector3 BoxCollider::WorldHalfExtents() const {
    Vector3 s = transform().LossyScale();
    return {_size.x * std::fabs(s.x) * 0.5f, _size.y * std::fabs(s.y) * 0.5f, _size.z * std::fabs(s.z) * 0.5f};
}

Vector3 BoxCollider::RotateToWorld(Vector3 local) const {
    return Vector3::RotateZ(local, transform().RotationZ());
}

Vector3 BoxCollider::RotateToLocal(Vector3 world) const {
    return Vector3::RotateZ(world, -transform().RotationZ());
}

Vector3 BoxCollider::ToLocal(Vector3 world) const {
    return RotateToLocal(world - WorldCenter());
}

// A point inside the box is not clamped, so it comes back as itself apart from rounding.
Vector3 BoxCollider::ClosestPoint(Vector3 point) const {
    Vector3 p = ToLocal(point);
    Vector3 h = WorldHalfExtents();
    Vector3 clamped{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
    return WorldCenter() + RotateToWorld(clamped);
}

// `distance` and `normal` are written only on a hit. The distance counts in lengths of
// `ray.direction`.
bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 o = ToLocal(ray.origin);
    Vector3 d = RotateToLocal(ray.direction);
    Vector3 h = WorldHalfExtents();
    const float origins[3] = {o.x, o.y, o.z};
    const float dirs[3] = {d.x, d.y, d.z};
    const float halves[3] = {h.x, h.y, h.z};
    // A ray starting inside the box or on its surface reports no hit.
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z)
        return false;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    Vector3 nearNormal{};
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to this pair of faces: it either misses outright or the axis sets
        // no limit, and dividing would blow up.
        if (std::fabs(dirs[axis]) < 1e-8f) {
            if (std::fabs(origins[axis]) > halves[axis])
                return false;
            continue;
        }
        float t1 = (-halves[axis] - origins[axis]) / dirs[axis];
        float t2 = (halves[axis] - origins[axis]) / dirs[axis];
        // Moving in the positive direction, the ray enters through the negative face, so the
        // normal points to -1. From -5 with direction 1 and half extent 1, t1 = 4 and t2 = 6; with
        // the direction reversed the two swap and so does the sign.
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearNormal = Vector3{axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
        }
        // The ray is inside the box only where all axis intervals overlap: from the latest entry
        // to the earliest exit.
        tFar = std::min(tFar, t2);
        if (tNear > tFar || tFar < 0.0f)
            return false;
    }
    if (tNear < 0.0f || tNear > maxDistance)
        return false;
    distance = tNear;
    normal = RotateToWorld(nearNormal);
    return true;
}

} // namespace engine
