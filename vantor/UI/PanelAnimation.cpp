/*
 * Looks the shared controller up before touching the object, so a failed lookup returns null and
 * leaves the object without an idle animator.
 */
#include "vantor/UI/PanelAnimation.h"

#include "engine/animation/AnimatorControllerRegistry.h"

namespace Vantor::UI {

engine::Animator* PanelAnimation::Attach(engine::GameObject& object) {
    auto controller = engine::AnimatorControllerRegistry::Find(ControllerKey);
    if (!controller)
        return nullptr;
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    return animator;
}

} // namespace Vantor::UI
