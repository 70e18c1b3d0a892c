/*
 * Converts between local and world values by walking up the parent chain on each call; no world
 * value is stored here. Setters turn a world value into a local one and write it through Store,
 * which counts a geometry change only if bits differ.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {
Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale 2, rotation 90 and position (5, 0), the local
    // point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
    Vector3 scaled{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    Vector3 inParent = Vector3::RotateZ(scaled, _localRotationZ) + _localPosition;
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = Parent();
    // Undoes TransformPoint in reverse, outermost parent first.
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = Vector3::RotateZ(inParent - _localPosition, -_localRotationZ);
    // An axis scaled to zero has no inverse, so its coordinate becomes 0 rather than infinity or
    // NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y), safeDiv(unrotated.z, _localScale.z)};
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    Transform* parent = Parent();
    Store(_localPosition, parent ? parent->InverseTransformPoint(position) : position);
}

// A plain sum of angles, not wrapped: 270 under a parent at 180 gives 450.
float Transform::RotationZ() const {
    Transform* parent = Parent();
    return parent ? parent->RotationZ() + _localRotationZ : _localRotationZ;
}

void Transform::SetRotationZ(float degrees) {
    Transform* parent = Parent();
    Store(_localRotationZ, parent ? degrees - parent->RotationZ() : degrees);
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    if (!parent)
        return _localScale;
    Vector3 p = parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

} // namespace engine
