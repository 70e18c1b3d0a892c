/*
 * Reads layer, tag, body and position from the owning object on each call and keeps no copy that
 * could go stale.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

int Collider2D::layer() const {
    return gameObject().layer();
}

const std::string& Collider2D::tag() const {
    return gameObject().tag();
}

bool Collider2D::CompareTag(const std::string& tag) const {
    return gameObject().CompareTag(tag);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::IsQueryable() const {
    return IsAlive() && isActiveAndEnabled();
}

Vector2 Collider2D::WorldCenter() const {
    return transform().TransformPoint(Vector3(_offset)).XY();
}

float Collider2D::WorldZ() const {
    // Takes the object's own position, so the offset affects neither the overlap order nor the
    // plane that GetRayIntersectionAll meets.
    return transform().Position().z;
}

} // namespace engine
