#pragma once

#include "vantor/Animation/AnimationState.h"

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Vantor::Animation {

// The named animation states of one object, played and stopped by name. At creation it takes the animator of its
// own object when none is set and gives it to every state.
class AnimationStateController : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    std::vector<AnimationState> animationStates;

    void Awake() override;

    // Plays the first state of that name and returns it; none (with a warning) when no state has the name.
    AnimationState* Play(const std::string& name);
    void Stop(const std::string& name);
    bool IsExistAnimationState(const std::string& name) const;
    AnimationState* GetAnimationState(const std::string& name);
    // Sets the animator's float parameter of that name.
    void SetAnimatorPrameter(const std::string& name, float value);
    void SetAnimationSpeed(float value);
};

} // namespace Vantor::Animation
