/*
 * Lets one camera controller hold the shared handle: the first to wake takes it, and a later one
 * destroys its own object.
 */
#include "sample/SampleCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"

SampleCameraController* SampleCameraController::Instance() {
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void SampleCameraController::Awake() {
    SampleCameraController* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void SampleCameraController::OnDestroy() {
    // Only the holder clears the handle, so a duplicate's end changes nothing.
    if (_instance.Get() == this)
        _instance.Reset();
}
