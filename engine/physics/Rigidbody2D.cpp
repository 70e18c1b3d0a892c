/*
 * Applies position and rotation requests to the transform, either at once through the setters or
 * in FixedUpdate from two independent pending values, so placing the position leaves a pending
 * rotation in force.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"

namespace engine {

Vector2 Rigidbody2D::position() const {
    return transform().Position().XY();
}

void Rigidbody2D::SetPosition(Vector2 position) {
    _pendingPosition.reset();
    transform().SetPosition(Vector3(position, transform().Position().z));
}

float Rigidbody2D::rotation() const {
    return transform().RotationZ();
}

void Rigidbody2D::SetRotation(float degrees) {
    _pendingRotation.reset();
    transform().SetRotationZ(degrees);
}

void Rigidbody2D::FixedUpdate() {
    if (_pendingPosition) {
        Vector2 target = *_pendingPosition;
        // Emptied as it is applied, so one request moves the body once and later steps leave it
        // alone.
        _pendingPosition.reset();
        transform().SetPosition(Vector3(target, transform().Position().z));
    }
    if (_pendingRotation) {
        float target = *_pendingRotation;
        _pendingRotation.reset();
        transform().SetRotationZ(target);
    }
}

void Rigidbody2D::OnDisable() {
    _pendingPosition.reset();
    _pendingRotation.reset();
}

} // namespace engine
