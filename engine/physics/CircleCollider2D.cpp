/*
 * Tests a circle against points, circles and rays by comparing squared distances from its world
 * centre, with the edge itself counting as a hit.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CircleCollider2D::WorldRadius() const {
    Vector3 scale = transform().LossyScale();
    // A circle stays a circle under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
    return _radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    float r = WorldRadius();
    return (point - WorldCenter()).SqrMagnitude() <= r * r;
}

bool CircleCollider2D::OverlapCircle(Vector2 center, float radius) const {
    float r = WorldRadius() + radius;
    return (center - WorldCenter()).SqrMagnitude() <= r * r;
}

bool CircleCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                                    Vector2& normal) const {
    Vector2 m = origin - WorldCenter();
    float r = WorldRadius();
    float c = m.SqrMagnitude() - r * r;
    if (c <= 0.0f) {
        distance = 0.0f;
        normal = -direction;
        return true;
    }
    float b = Vector2::Dot(m, direction);
    if (b > 0.0f)
        return false;
    // Solves t*t + 2bt + c = 0, which needs a direction of length 1. From 5 units away straight at
    // a radius of 1, b is -5 and c is 24, so the root is 1 and the entry is at 4.
    float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    float t = -b - std::sqrt(discriminant);
    if (t > maxDistance)
        return false;
    distance = t;
    normal = (m + direction * t).Normalized();
    return true;
}

} // namespace engine
