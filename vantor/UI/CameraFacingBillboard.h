#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

namespace Vantor::UI {

// Keeps a world-space interface element turned the way the camera looks, at once and then every `updateCycle`
// seconds while active (or only once). Cameras here look along the world's z and turn about it, so facing the
// camera means taking its turn about z.
class CameraFacingBillboard : public engine::Component {
public:
    bool autoSetMainCamera = false;
    bool updateOnlyOnce = false;
    float updateCycle = 0.1f;

    void Awake() override;
    void OnEnable() override;

    void BeginUpdateRoutine();
    void SetCamera(engine::Transform* trCamera);
    void StopUpdateRoutine();
    void UpdateBillboard();

    engine::Transform* Camera() const;
    bool IsUpdating() const { return _updateRoutine.IsRunning(); }

private:
    engine::Routine UpdateRoutine();

    engine::Handle<engine::GameObject> _trCamara;
    engine::RoutineHandle _updateRoutine;
};

} // namespace Vantor::UI
