#pragma once

#include "vantor/Animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonRecord.h"

#include <string>

namespace Vantor::Animation {

// A named state of one object and how to enter it: play the clip state `animState.name`, or set the parameters of
// `animState`. Authored per object; Initialize gives it the animator.
class AnimationState {
public:
    std::string name;
    int weight = 0;
    float minStateTime = 0.0f;
    float maxStateTime = 0.0f;
    bool usePlayAnimation = false;
    AnimatorController::State animState;

    // The name is not empty or white space.
    bool IsAvailable() const;

    // Keeps the animator and hashes the parameters of `animState`.
    void Initialize(engine::Animator* animator);
    // Nothing without an animator or with an empty `animState`; otherwise plays the clip state or sets the
    // parameters.
    void Play();
    // The same guards; then the parameters are set back (bools false, numbers 0), also for a state that plays a clip.
    void Stop();

    engine::Animator* animator() const { return _animator.Get(); }

    ENGINE_RECORD(AnimationState, name, weight, minStateTime, maxStateTime, usePlayAnimation, animState)

private:
    engine::Handle<engine::Animator> _animator;
};

} // namespace Vantor::Animation
