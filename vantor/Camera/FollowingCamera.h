#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Vantor::CameraUtility {

// A camera that trails a target: after every other per-frame update it swings from where it is toward the target's
// position plus the kept offset, by a spherical step of `smoothFactor` (direction and length eased apart).
// The two transforms are held through their objects, so a target that goes away simply stops the following.
class FollowingCamera : public engine::Component {
public:
    float smoothFactor = 0.5f;
    bool lookAtTarget = false;

    bool IsAllSet() const { return trCamera() != nullptr && trTarget() != nullptr; }
    engine::Transform* trCamera() const;
    engine::Transform* trTarget() const;
    engine::Vector3 Offset() const { return _offset; }

    // Keeps both transforms and the look flag, and takes the offset from where they stand now.
    void Set(engine::Transform* camera, engine::Transform* target, bool lookAt);
    void SetCamera(engine::Transform* camera);
    void SetTarget(engine::Transform* target);
    void SetLookAt(bool on) { lookAtTarget = on; }
    // The camera's position less the target's.
    void SetOffset(engine::Transform* camera, engine::Transform* target);
    void SetOffset(engine::Vector3 offset) { _offset = offset; }

    void LateUpdate() override;

    // Eases `from` toward `to` as directions from the origin (by angle) and as lengths (linearly); t is kept
    // within 0..1.
    static engine::Vector3 Slerp(engine::Vector3 from, engine::Vector3 to, float t);

private:
    engine::Handle<engine::GameObject> _cameraObject;
    engine::Handle<engine::GameObject> _targetObject;
    engine::Vector3 _offset;
};

} // namespace Vantor::CameraUtility
