#pragma once

#include "engine/animation/AnimatorControllerDefinition.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

// An animation controller checked and ready to drive animators: parameters with their defaults, and per layer its
// states (length, loop, speed, events), the transitions between them and the default state. Every name is resolved
// to an index when it is built, so a controller that builds is one an animator can run without further checks.
// Shared read-only between every animator that uses it.
class AnimatorControllerAsset {
public:
    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Event {
        float time = 0.0f;
        std::string functionName;
        std::string parameter;
    };
    struct State {
        std::string name;
        int nameHash = 0;
        std::string fullPath; // "<layer>.<state>"
        int fullPathHash = 0;
        float duration = 1.0f; // seconds of one pass at speed 1, above 0
        bool loop = false;
        float speed = 1.0f;
        std::vector<Event> events; // by time, authored order among equal times
    };
    struct Condition {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions; // tried first, in authored order
        std::vector<Transition> transitions;         // from a given state, in authored order
    };

    // The hash by which parameters and states can also be named (32-bit FNV-1a of the UTF-8 name).
    static int Hash(std::string_view name);

    // Checks a definition; on any problem returns none and puts one line per problem into `errors`.
    static std::shared_ptr<AnimatorControllerAsset> Build(const AnimatorControllerDefinition& definition,
                                                          std::vector<std::string>& errors);
    // Reads JSON text and builds it; `name` is used when the text names none. Problems are logged, none returned.
    static std::shared_ptr<AnimatorControllerAsset> Parse(std::string_view text, const std::string& name);
    static std::shared_ptr<AnimatorControllerAsset> LoadFile(const std::string& path, const std::string& name);

    const std::string& Name() const { return _name; }
    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<Layer>& Layers() const { return _layers; }

    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindParameter(int hash) const;
    int FindLayer(std::string_view name) const;
    // A state by its short name or its full path ("Base Layer.Idle"), or by either hash; -1 when absent.
    int FindState(int layer, std::string_view name) const;
    int FindState(int layer, int hash) const;

private:
    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<Layer> _layers;
};

} // namespace engine
