#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "vantor/UI/CameraFacingBillboard.h"

#include <functional>
#include <string>

namespace Vantor::UI {

// A picture shown at a world position for `floatingTime` seconds, then hidden and optionally given back to the
// object pool named as its object.
class UIFloatingIcon : public engine::Component {
public:
    engine::Handle<engine::Image> imgIcon;
    bool autoPushToPoolWhenFinish = false;
    float floatingTime = 1.0f;

    void Awake() override;

    // A new Show while one runs starts the time again and replaces the callback.
    void Show(engine::Vector3 position, const std::string& icon, engine::Transform* trCamera,
              std::function<void()> cbFinish);
    void Hide(bool pushToPool);

private:
    engine::Handle<CameraFacingBillboard> _billboard;
    std::function<void()> _cbFinish;
    engine::RoutineHandle _timer;
};

} // namespace Vantor::UI
