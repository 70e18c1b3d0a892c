#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; its radius grows with the larger of the object's world x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius < 0.0f ? 0.0f : radius; }

    float WorldRadius() const;

    bool OverlapPoint(Vector2 point) const override;
    bool OverlapCircle(Vector2 center, float radius) const override;
    bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                      Vector2& normal) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
