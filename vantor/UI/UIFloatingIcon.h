#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "vantor/UI/UIFloatingBase.h"

#include <functional>
#include <string>

namespace Vantor::UI {

// A picture shown at a world position for `floatingTime` seconds, then hidden and optionally given back to the
// object pool named as its object.
class UIFloatingIcon : public UIFloatingBase {
public:
    engine::Handle<engine::Image> imgIcon;

    // A new Show while one runs starts the time again and replaces the callback.
    void Show(engine::Vector3 position, const std::string& icon, engine::Transform* trCamera,
              std::function<void()> cbFinish);
};

} // namespace Vantor::UI
