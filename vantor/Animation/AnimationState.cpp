/*
 * Enters and leaves one named state by handing its clip or parameters to AnimatorController, on
 * the animator that Initialize has stored.
 */
#include "vantor/Animation/AnimationState.h"

#include <algorithm>
#include <cctype>

namespace Vantor::Animation {

bool AnimationState::IsAvailable() const {
    // True of an empty name too, as all_of holds for an empty range.
    return !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void AnimationState::Initialize(engine::Animator* animator) {
    _animator = animator;
    AnimatorController::Initialize(animator, animState);
}

void AnimationState::Play() {
    engine::Animator* animator = _animator.Get();
    // IsEmpty looks at the clip name alone, so a state that only sets parameters needs a name as
    // well.
    if (!animator || animState.IsEmpty())
        return;
    if (usePlayAnimation)
        AnimatorController::PlayAnimation(animator, animState);
    else
        AnimatorController::SetAnimations(animator, animState, true);
}

void AnimationState::Stop() {
    engine::Animator* animator = _animator.Get();
    if (!animator || animState.IsEmpty())
        return;
    AnimatorController::SetAnimations(animator, animState, false);
}

} // namespace Vantor::Animation
