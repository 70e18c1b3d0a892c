#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/UI/CameraFacingBillboard.h"

#include <functional>

namespace Vantor::UI {

// What a floating icon and a floating text share: shown at a world position facing the camera for `floatingTime`
// seconds, then hidden, told to its caller and optionally given back to the object pool named as its object.
class UIFloatingBase : public engine::Component {
public:
    bool autoPushToPoolWhenFinish = false;
    float floatingTime = 1.0f;

    void Awake() override;

    void Hide(bool pushToPool);

protected:
    // Places and shows the object; its own look is set by the caller between this and StartFloating.
    void BeginShow(engine::Vector3 position, std::function<void()> cbFinish);
    // Faces the camera and starts the time again; a running time and its end are replaced.
    void StartFloating(engine::Transform* trCamera);

private:
    engine::Handle<CameraFacingBillboard> _billboard;
    std::function<void()> _cbFinish;
    engine::RoutineHandle _timer;
};

} // namespace Vantor::UI
