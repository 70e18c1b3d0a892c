/*
 * Answers the queries' filter questions from the owning object on each call, so a changed layer or
 * tag counts at once, and places the shape's centre through the object's transform.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"

namespace engine {

int Collider::layer() const {
    return gameObject().layer();
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

bool Collider::CompareTag(const std::string& tag) const {
    return gameObject().CompareTag(tag);
}

bool Collider::IsQueryable() const {
    return IsAlive() && isActiveAndEnabled();
}

Vector3 Collider::WorldCenter() const {
    return transform().TransformPoint(_center);
}

} // namespace engine
