#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size`, scaled by the object's world scale and turned with its world z rotation.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);
    Vector3 WorldHalfExtents() const;

    float BoundingRadius() const override { return WorldHalfExtents().Magnitude(); }
    Vector3 ClosestPoint(Vector3 point) const override;
    bool IntersectRay(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;

private:
    Vector3 ToLocal(Vector3 world) const;
    Vector3 RotateToWorld(Vector3 local) const;
    Vector3 RotateToLocal(Vector3 world) const;

    Vector3 _size{1.0f, 1.0f, 1.0f};
};

} // namespace engine
