#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; its radius grows with the largest of the object's world scales.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius < 0.0f ? 0.0f : radius; }
    float WorldRadius() const;

    float BoundingRadius() const override { return WorldRadius(); }
    Vector3 ClosestPoint(Vector3 point) const override;
    bool IntersectRay(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
