#pragma once

#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Runs an animation controller on its object: per layer the current state and its normalised time, the parameters,
// the transitions they drive and the events placed in the states. Each Update moves every layer on by the frame's
// time (scaled game time, or unscaled in UnscaledTime mode) times `speed` and the state's speed, raises the events
// passed on the way (once per pass of a looping state), then takes the first transition whose conditions hold (any
// state transitions first) and consumes the triggers it tested. Transitions and Play take effect at once, with no
// blending. Events go to every component of this object that implements IAnimationEventSink.
//
// Parameters and states can be named by name or by StringToHash of the name. Wrong names and types are logged as
// warnings and change nothing.
class Animator : public Component {
public:
    static int StringToHash(std::string_view name) { return AnimatorControllerAsset::Hash(name); }

    // A controller from the registry; false (logged) when the key is unknown, and the animator keeps what it had.
    bool SetController(std::string_view key);
    // Starts every layer in its default state with the parameters at their defaults. None stops the animator.
    void SetController(std::shared_ptr<const AnimatorControllerAsset> controller);
    const std::shared_ptr<const AnimatorControllerAsset>& Controller() const { return _controller; }
    bool HasController() const { return _controller != nullptr; }

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    // By default an animator that is disabled (or whose object is deactivated) starts over from its default states
    // and parameters; with this set it keeps them.
    bool keepAnimatorStateOnDisable = false;

    int layerCount() const;
    // -1 when the controller has no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layer) const;

    // Plays a state at once. With layer -1 the first layer that has the state. With no normalised time the state
    // starts from 0, unless it is the one playing already, which then goes on; a time given starts it there (a
    // negative one at 0). An unknown state or layer is logged and nothing changes.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);

    bool SetBool(std::string_view name, bool value);
    bool SetBool(int id, bool value);
    bool SetInteger(std::string_view name, int value);
    bool SetInteger(int id, int value);
    bool SetFloat(std::string_view name, float value);
    bool SetFloat(int id, float value);
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    bool SetTrigger(std::string_view name);
    bool SetTrigger(int id);
    bool ResetTrigger(std::string_view name);
    bool ResetTrigger(int id);
    // A bool or a trigger.
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    bool HasParameter(std::string_view name) const;

    // An empty info for a layer the controller lacks (or with no controller).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    std::string GetCurrentStateName(int layer = 0) const;
    float GetNormalizedTime(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;

    // Back to the default states and parameter values.
    void Rebind();

    // Moves every layer on by `deltaSeconds` of playback time (before `speed`); Update calls it with the frame's
    // time. A negative time moves back towards the start without events.
    void Advance(float deltaSeconds);

    void Update() override;
    void OnDisable() override;

private:
    struct LayerRuntime {
        int state = 0;
        double time = 0.0;
        bool fresh = true;   // nothing played since the state was entered: an event at its start time is due
        uint64_t serial = 0; // counts entries, so a change made from an event handler is seen
    };
    struct ParameterValue {
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };

    int ResolveParameter(std::string_view operation, int index, std::string_view shownName,
                         AnimatorControllerParameterType type, bool boolOrTrigger = false) const;
    int FindParameterIndex(std::string_view name) const;
    int FindParameterIndex(int id) const;
    static std::string HashName(int id);
    void PlayResolved(std::string_view shownName, int layer, int state, float normalizedTime);
    void EnterState(int layer, int state, double normalizedTime);
    bool ConditionsHold(const AnimatorControllerAsset::Transition& transition) const;
    bool ExitTimeReached(const AnimatorControllerAsset::Transition& transition,
                         const AnimatorControllerAsset::State& state, double t0, double t1, bool inclusive) const;
    void TakeTransitions(int layer, double t0, double t1, bool inclusive);
    void RaiseEvent(const AnimatorControllerAsset::State& state, const AnimatorControllerAsset::Event& event);

    std::shared_ptr<const AnimatorControllerAsset> _controller;
    std::vector<LayerRuntime> _layers;
    std::vector<ParameterValue> _values;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
};

} // namespace engine
