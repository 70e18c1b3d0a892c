/*
 * Moves a camera object toward a target object plus a fixed offset, once per LateUpdate. Set
 * stores both objects and measures the offset; LateUpdate looks the transforms up again, does
 * nothing if either is gone, and lets Slerp compute the next position. The offset stays as
 * measured until it is set again, so changing the target alone keeps the old distance.
 */
#include "vantor/Camera/FollowingCamera.h"

#include <algorithm>
#include <cmath>

namespace Vantor::CameraUtility {
namespace {

// Compared with plain lengths and also with a squared length, where it stands for a length of
// 0.001.
constexpr float kParallel = 1e-6f;

engine::Vector3 Cross(engine::Vector3 a, engine::Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* live = object.Get();
    return live ? &live->transform() : nullptr;
}

} // namespace

engine::Transform* FollowingCamera::trCamera() const {
    return TransformOf(_cameraObject);
}

engine::Transform* FollowingCamera::trTarget() const {
    return TransformOf(_targetObject);
}

void FollowingCamera::Set(engine::Transform* camera, engine::Transform* target, bool lookAt) {
    SetCamera(camera);
    SetTarget(target);
    lookAtTarget = lookAt;
    SetOffset(camera, target);
}

void FollowingCamera::SetCamera(engine::Transform* camera) {
    _cameraObject = camera ? &camera->gameObject() : nullptr;
}

void FollowingCamera::SetTarget(engine::Transform* target) {
    _targetObject = target ? &target->gameObject() : nullptr;
}

// With either one null the earlier offset is kept.
void FollowingCamera::SetOffset(engine::Transform* camera, engine::Transform* target) {
    if (camera && target)
        _offset = camera->Position() - target->Position();
}

void FollowingCamera::LateUpdate() {
    engine::Transform* camera = trCamera();
    engine::Transform* target = trTarget();
    if (!camera || !target)
        return;
    // The factor is a share per frame, not per second. The arc is centred on the world origin, not
    // on the target.
    camera->SetPosition(Slerp(camera->Position(), target->Position() + _offset, smoothFactor));
    // Views here always run along +z, so facing the target leaves only the roll, and a look with the world's up
    // kept upright has none.
    if (lookAtTarget)
        camera->SetRotationZ(0.0f);
}

// From (2,0,0) to (0,4,0) at t 0.5 the length is 3 and the direction 45 degrees, giving about
// (2.12, 2.12, 0).
engine::Vector3 FollowingCamera::Slerp(engine::Vector3 from, engine::Vector3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = from.Magnitude();
    const float toLength = to.Magnitude();
    // Without a direction at one end there is no arc to follow.
    if (fromLength < kParallel || toLength < kParallel)
        return from + (to - from) * t;

    const engine::Vector3 fromDir = from / fromLength;
    const engine::Vector3 toDir = to / toLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float cosAngle = std::clamp(engine::Vector3::Dot(fromDir, toDir), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    const float length = fromLength + (toLength - fromLength) * t;

    engine::Vector3 direction;
    if (angle < 1e-4f) {
        direction = (fromDir + (toDir - fromDir) * t).Normalized();
    } else if (std::sin(angle) < 1e-4f) {
        // Opposite directions: any plane through both will do; take one holding a world axis.
        engine::Vector3 axis = Cross(fromDir, engine::Vector3{1.0f, 0.0f, 0.0f});
        // A direction along x has no cross product with x, so y is used instead.
        if (axis.SqrMagnitude() < kParallel)
            axis = Cross(fromDir, engine::Vector3{0.0f, 1.0f, 0.0f});
        const engine::Vector3 side = Cross(axis.Normalized(), fromDir);
        direction = fromDir * std::cos(angle * t) + side * std::sin(angle * t);
    } else {
        const float sinAngle = std::sin(angle);
        // The weights keep the direction at unit length: at 90 degrees and t 0.5 both are about
        // 0.707. Dividing by the sine is why near-zero and near-opposite angles are handled above.
        direction = fromDir * (std::sin((1.0f - t) * angle) / sinAngle) + toDir * (std::sin(t * angle) / sinAngle);
    }
    return direction * length;
}

} // namespace Vantor::CameraUtility
