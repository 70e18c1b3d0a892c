#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Vector2.h"

#include <string>

namespace engine {

class Rigidbody2D;

// A 2D shape on its object for the physics queries. Its layer and tag are those of its object; it is found only while
// it is enabled and its object is active in the hierarchy. `offset` moves the shape from the object's position in the
// object's own space (so it turns and scales with the object).
class Collider2D : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    int layer() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    Rigidbody2D* attachedRigidbody() const;

    // Whether the queries see it now.
    bool IsQueryable() const;

    // The shape's centre in the world.
    Vector2 WorldCenter() const;
    // World z of the object, by which overlap results are ordered.
    float WorldZ() const;

    virtual bool OverlapPoint(Vector2 point) const = 0;
    virtual bool OverlapCircle(Vector2 center, float radius) const = 0;
    // The first crossing of the ray (direction of length 1) within `maxDistance`. A ray that starts inside the shape
    // crosses it at distance 0 with the normal against the ray.
    virtual bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                              Vector2& normal) const = 0;

private:
    bool _isTrigger = false;
    Vector2 _offset{};
    InstanceList<Collider2D>::Member _instance{this};
};

} // namespace engine
