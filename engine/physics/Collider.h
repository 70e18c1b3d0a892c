#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"

#include <string>

namespace engine {

// A 3D shape on its object for the 3D physics queries (floors under a shadow, the floor under a finger). Layer and
// tag are its object's; it is found only while enabled and active in the hierarchy. `center` places the shape in the
// object's own space.
class Collider : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }

    int layer() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    bool IsQueryable() const;

    Vector3 WorldCenter() const;
    // The radius of a sphere around WorldCenter that holds the whole shape.
    virtual float BoundingRadius() const = 0;
    // The point of the shape nearest to `point` (the point itself when inside).
    virtual Vector3 ClosestPoint(Vector3 point) const = 0;
    // The ray's entry into the shape within `maxDistance`; a ray starting inside does not hit.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const = 0;

private:
    bool _isTrigger = false;
    Vector3 _center{};
};

} // namespace engine
