#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonRecord.h"
#include "engine/routine/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace Vantor::Animation {

// Operations on an engine animator by named states: play a clip state (on a layer), set lists of parameters, and
// follow a state from its start to its end. Every operation does nothing without an animator.
class AnimatorController {
public:
    enum class ParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    // One controller parameter and the value a state gives it. `hash` is filled in by Initialize.
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
        int hash = 0;
        ENGINE_RECORD(Parameter, name, type, floatValue, intValue, boolValue, hash)
    };

    // What a named state plays (the clip state `name`, on `layerName` or the default layer) or sets (`parameters`).
    struct State {
        std::string layerName;
        std::string name;
        std::vector<Parameter> parameters;

        // The clip state's name is empty or white space.
        bool IsEmpty() const;

        ENGINE_RECORD(State, layerName, name, parameters)
    };

    // Hashes the name of every parameter of `state` that has one, in place.
    static void Initialize(engine::Animator* animator, State& state);
    static void PlayAnimation(engine::Animator* animator, const State& state);
    // SetAnimation for a copy of each parameter, in order.
    static void SetAnimations(engine::Animator* animator, const State& state, bool play);
    // Playing sets the parameter's value (fires a trigger); stopping sets bools to false and numbers to 0 and leaves
    // triggers alone. The parameter is a copy, so the authored values stay.
    static void SetAnimation(engine::Animator* animator, Parameter parameter, bool play);
    static void SetAnimation(engine::Animator* animator, int hash, float value);
    static void SetAnimation(engine::Animator* animator, int hash, int value);
    static void SetAnimation(engine::Animator* animator, int hash, bool value);
    // Fires the trigger.
    static void SetAnimation(engine::Animator* animator, int hash);

    // A routine (resuming every frame) that waits until the layer plays `stateName`, then calls `cbStart`, and from
    // that frame on `cbProgress` with the normalised time each frame until the time reaches 1, when it calls
    // `cbFinish` and ends. An empty state name only calls `cbFinish`; an unknown layer is logged and calls nothing.
    // The routine ends without further calls when the animator goes away. Each callback may be empty.
    static engine::Routine CheckAnimationState(engine::Handle<engine::Animator> animator, std::string layerName,
                                               std::string stateName, std::function<void()> cbStart,
                                               std::function<void(float)> cbProgress, std::function<void()> cbFinish);
};

} // namespace Vantor::Animation
