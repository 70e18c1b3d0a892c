#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

namespace engine {

// The authored form of an animation controller, as written in content/engine/animators/<key>.json. Types and
// condition modes are written as words so the files stay readable; AnimatorControllerAsset::Build checks them.

// "type": "Float", "Int", "Bool" or "Trigger"; the default matching the type is used.
struct AnimatorParameterDefinition {
    std::string name;
    std::string type = "Bool";
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    ENGINE_RECORD(AnimatorParameterDefinition, name, type, defaultFloat, defaultInt, defaultBool)
};

// "mode": "If" / "IfNot" (Bool, Trigger), "Greater" / "Less" (Float, Int), "Equals" / "NotEqual" (Int).
struct AnimatorConditionDefinition {
    std::string parameter;
    std::string mode = "If";
    float threshold = 0.0f;
    ENGINE_RECORD(AnimatorConditionDefinition, parameter, mode, threshold)
};

// From the state `from`, or from any state when `anyState` is set, to the state `to`.
struct AnimatorTransitionDefinition {
    std::string from;
    bool anyState = false;
    std::string to;
    std::vector<AnimatorConditionDefinition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;
    ENGINE_RECORD(AnimatorTransitionDefinition, from, anyState, to, conditions, hasExitTime, exitTime,
                  canTransitionToSelf)
};

// An event at a normalised time of its state (0 to 1), calling `function` with `parameter` on the receivers.
struct AnimatorEventDefinition {
    float time = 0.0f;
    std::string function;
    std::string parameter;
    ENGINE_RECORD(AnimatorEventDefinition, time, function, parameter)
};

struct AnimatorStateDefinition {
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimatorEventDefinition> events;
    ENGINE_RECORD(AnimatorStateDefinition, name, duration, loop, speed, events)
};

// An empty `defaultState` means the layer's first state.
struct AnimatorLayerDefinition {
    std::string name = "Base Layer";
    std::string defaultState;
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransitionDefinition> transitions;
    ENGINE_RECORD(AnimatorLayerDefinition, name, defaultState, states, transitions)
};

struct AnimatorControllerDefinition {
    std::string name;
    std::vector<AnimatorParameterDefinition> parameters;
    std::vector<AnimatorLayerDefinition> layers;
    ENGINE_RECORD(AnimatorControllerDefinition, name, parameters, layers)
};

} // namespace engine
