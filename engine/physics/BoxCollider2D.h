#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size`, scaled by the object's world scale and turned with its world z rotation.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);

    // Half the world width and height.
    Vector2 WorldHalfExtents() const;

    bool OverlapPoint(Vector2 point) const override;
    bool OverlapCircle(Vector2 center, float radius) const override;
    bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                      Vector2& normal) const override;

private:
    // A world point in the box's own unturned frame, centred on the box.
    Vector2 ToLocal(Vector2 world) const;
    Vector2 ToWorldDirection(Vector2 local) const;

    Vector2 _size{1.0f, 1.0f};
};

} // namespace engine
