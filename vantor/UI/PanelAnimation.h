#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

#include <string_view>

namespace Vantor::UI {

// The open and close animation the built panels share: the "Panel" animation controller, driven by its boolean
// parameter "Open".
class PanelAnimation {
public:
    static constexpr std::string_view ControllerKey = "Panel";

    // Adds an animator running the controller to `object`; none (and nothing added) when the controller is unknown,
    // so the panel then opens and closes at once.
    static engine::Animator* Attach(engine::GameObject& object);
};

} // namespace Vantor::UI
