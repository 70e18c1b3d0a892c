/*
 * Looks up an object's animation states by exact name and plays or stops them on one shared
 * animator. Awake must run first, since it hands the animator to the states, and a state without
 * one does nothing.
 */
#include "vantor/Animation/AnimationStateController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Vantor::Animation {

void AnimationStateController::Awake() {
    if (!animator)
        animator = GetComponent<engine::Animator>();
    // States added to the list later are not initialised by this loop.
    for (auto& state : animationStates)
        state.Initialize(animator.Get());
}

AnimationState* AnimationStateController::Play(const std::string& name) {
    AnimationState* state = GetAnimationState(name);
    if (!state) {
        engine::Log::Warning(gameObject().Name() + "::Play: No animation state. state name:" + name);
        return nullptr;
    }
    state->Play();
    return state;
}

// An unknown name is ignored silently, unlike in Play.
void AnimationStateController::Stop(const std::string& name) {
    if (AnimationState* state = GetAnimationState(name))
        state->Stop();
}

bool AnimationStateController::IsExistAnimationState(const std::string& name) const {
    for (const auto& state : animationStates)
        if (state.name == name)
            return true;
    return false;
}

// With duplicate names the first wins. The pointer leads into the vector, so it is good only until
// `animationStates` is resized or replaced.
AnimationState* AnimationStateController::GetAnimationState(const std::string& name) {
    for (auto& state : animationStates)
        if (state.name == name)
            return &state;
    return nullptr;
}

void AnimationStateController::SetAnimatorPrameter(const std::string& name, float value) {
    if (engine::Animator* target = animator.Get())
        target->SetFloat(name, value);
}

void AnimationStateController::SetAnimationSpeed(float value) {
    if (engine::Animator* target = animator.Get())
        target->SetSpeed(value);
}

} // namespace Vantor::Animation
