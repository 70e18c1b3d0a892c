/*
 * Copies a camera's z rotation onto this object, at first when the component is enabled and then
 * from a repeating routine. The camera comes from Awake or SetCamera and is read through a handle
 * at every update. While there is none, an update leaves the rotation as it was and the routine
 * keeps running, so a camera set later is picked up.
 */
#include "vantor/UI/CameraFacingBillboard.h"

#include "engine/camera/Camera.h"
#include "engine/routine/Waits.h"

namespace Vantor::UI {

void CameraFacingBillboard::Awake() {
    if (autoSetMainCamera)
        if (engine::Camera* main = engine::Camera::Main()) {
            _trCamara = &main->gameObject();
            UpdateBillboard();
        }
}

void CameraFacingBillboard::OnEnable() {
    BeginUpdateRoutine();
}

void CameraFacingBillboard::BeginUpdateRoutine() {
    if (updateOnlyOnce) {
        UpdateBillboard();
        return;
    }
    // Ending the earlier routine first keeps repeated calls from leaving two loops turning the
    // same object.
    StopUpdateRoutine();
    _updateRoutine = StartRoutine(UpdateRoutine());
}

void CameraFacingBillboard::SetCamera(engine::Transform* trCamera) {
    _trCamara = trCamera ? &trCamera->gameObject() : nullptr;
    UpdateBillboard();
}

void CameraFacingBillboard::StopUpdateRoutine() {
    if (_updateRoutine.IsRunning())
        StopRoutine(_updateRoutine);
    _updateRoutine.Reset();
}

engine::Transform* CameraFacingBillboard::Camera() const {
    engine::GameObject* camera = _trCamara.Get();
    return camera ? &camera->transform() : nullptr;
}

void CameraFacingBillboard::UpdateBillboard() {
    if (engine::Transform* camera = Camera())
        transform().SetRotationZ(camera->RotationZ());
}

engine::Routine CameraFacingBillboard::UpdateRoutine() {
    while (true) {
        UpdateBillboard();
        // The wait is built anew on every pass, so a changed updateCycle counts from the next wait
        // on.
        engine::WaitForSeconds wait{updateCycle};
        co_await wait;
    }
}

} // namespace Vantor::UI
