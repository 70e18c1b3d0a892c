/*
 * Answers closest-point and ray queries for a sphere in world space, both built on the same scaled
 * radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SphereCollider::WorldRadius() const {
    Vector3 s = transform().LossyScale();
    // Absolute values keep a mirrored scale from shrinking the result: radius 0.5 with scales (1,
    // -3, 2) gives 1.5.
    return _radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Vector3 SphereCollider::ClosestPoint(Vector3 point) const {
    Vector3 c = WorldCenter();
    Vector3 d = point - c;
    float r = WorldRadius();
    if (d.SqrMagnitude() <= r * r)
        return point;
    return c + d.Normalized() * r;
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 m = ray.origin - WorldCenter();
    float r = WorldRadius();
    float c = m.SqrMagnitude() - r * r;
    // An origin inside or on the sphere counts as a miss.
    if (c <= 0.0f)
        return false;
    float b = Vector3::Dot(m, ray.direction);
    if (b > 0.0f)
        return false;
    float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    // The smaller root is the entry point: radius 1, centre 5 ahead gives b = -5, c = 24,
    // discriminant 1, t = 4.
    float t = -b - std::sqrt(discriminant);
    if (t > maxDistance)
        return false;
    distance = t;
    normal = (m + ray.direction * t).Normalized();
    return true;
}

} // namespace engine
