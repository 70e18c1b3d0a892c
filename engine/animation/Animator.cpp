/*
 * Plays a shared, read-only controller asset: the asset holds the layers, states and transitions,
 * while _layers and _values hold what changes for this object. Update hands the frame time to
 * Advance, which for one layer after another moves the time, raises the events passed and lets
 * TakeTransitions pick a new state. State changes go through EnterState, whose serial tells a
 * running Advance that an event handler has stepped in. Parameter calls turn a name or hash into
 * an index into _values, checked by ResolveParameter. Both lists must match the controller in size
 * and order, which SetController and Rebind see to.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/animation/IAnimationEventSink.h"
#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;

// Serves the type mismatch warning; the text after the switch covers a value outside the enum.
const char* TypeName(Type type) {
    switch (type) {
    case Type::Float:
        return "Float";
    case Type::Int:
        return "Int";
    case Type::Bool:
        return "Bool";
    case Type::Trigger:
        return "Trigger";
    }
    return "?";
}

// The points k + at (k = 0, 1, ...; only k = 0 when the state does not loop) that lie in (t0, t1], or in [t0, t1]
// when `inclusive`, each once and in order.
template <class F> void ForEachPass(double at, bool loop, double t0, double t1, bool inclusive, F&& fn) {
    // The lower end is open so that a point reached exactly at the end of one step is not reported
    // again at the start of the next. `inclusive` closes it for a state that has not yet moved
    // since it was entered.
    auto inRange = [&](double p) { return (p > t0 || (inclusive && p == t0)) && p <= t1; };
    if (!loop) {
        if (inRange(at))
            fn(at);
        return;
    }
    // Starts near t0 instead of counting up from pass 0, so the cost depends on the step and not
    // on how long the state has run. With at = 0.25, t0 = 1.9 and t1 = 3.3, floor(1.65) gives p =
    // 1.25, which inRange rejects; 2.25 and 3.25 are reported and 4.25 ends the loop.
    for (double p = std::max(0.0, std::floor(t0 - at)) + at; p <= t1; p += 1.0)
        if (inRange(p))
            fn(p);
}

} // namespace

bool Animator::SetController(std::string_view key) {
    auto controller = AnimatorControllerRegistry::Find(key);
    if (!controller) {
        Log::Error(Format("Animator::SetController: no controller '{0}' for '{1}'", key, gameObject().Name()));
        return false;
    }
    SetController(std::move(controller));
    return true;
}

void Animator::SetController(std::shared_ptr<const AnimatorControllerAsset> controller) {
    // Setting the controller already in use restarts it and keeps _layers, so the serials go on
    // counting and a running Advance notices the restart.
    if (controller && controller == _controller) {
        Rebind();
        return;
    }
    _controller = std::move(controller);
    // Cleared before the resize below, so the new layers start from default LayerRuntime values
    // and inherit nothing from the old controller. With no controller both lists stay empty.
    _layers.clear();
    _values.clear();
    if (!_controller)
        return;
    _layers.resize(_controller->Layers().size());
    // Needs _layers at its new size, because Rebind enters a default state for as many layers as
    // the list holds.
    Rebind();
}

// Rebuilds _values in the order of the controller's Parameters(), so one index serves both lists,
// then puts the layers into their default states at time 0. Playback speed and update mode stay as
// they are.
void Animator::Rebind() {
    if (!_controller)
        return;
    _values.clear();
    for (const auto& parameter : _controller->Parameters())
        _values.push_back(ParameterValue{parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    for (size_t i = 0; i < _layers.size(); ++i)
        EnterState(static_cast<int>(i), _controller->Layers()[i].defaultState, 0.0);
}

// Gives 0 without a controller, so a range check against it also guards the uses of _controller
// that follow.
int Animator::layerCount() const {
    return _controller ? static_cast<int>(_controller->Layers().size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return _controller ? _controller->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return {};
    return _controller->Layers()[layer].name;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!_controller) {
        Log::Warning(Format("Animator::Play: no controller on '{0}'. state({1})", gameObject().Name(), stateName));
        return;
    }
    if (layer == -1) {
        for (int li = 0; li < layerCount(); ++li)
            if (int state = _controller->FindState(li, stateName); state >= 0) {
                PlayResolved(stateName, li, state, normalizedTime);
                return;
            }
        // No layer has the state. The -1 pair passes the layer check in PlayResolved and ends in
        // its warning about the state.
        PlayResolved(stateName, -1, -1, normalizedTime);
        return;
    }
    // For a layer out of range FindState returns -1, and PlayResolved reports the layer before it
    // looks at the state.
    PlayResolved(stateName, layer, _controller->FindState(layer, stateName), normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    // A hash cannot be turned back into a name, so the warnings show its number.
    std::string shown = HashName(stateNameHash);
    if (!_controller) {
        Log::Warning(Format("Animator::Play: no controller on '{0}'. state({1})", gameObject().Name(), shown));
        return;
    }
    if (layer == -1) {
        for (int li = 0; li < layerCount(); ++li)
            if (int state = _controller->FindState(li, stateNameHash); state >= 0) {
                PlayResolved(shown, li, state, normalizedTime);
                return;
            }
        PlayResolved(shown, -1, -1, normalizedTime);
        return;
    }
    PlayResolved(shown, layer, _controller->FindState(layer, stateNameHash), normalizedTime);
}

// Shared end of both Play overloads, with `state` an index within the layer or -1. A layer of -1
// arrives only together with a state of -1, so the second check returns before _layers is indexed.
void Animator::PlayResolved(std::string_view shownName, int layer, int state, float normalizedTime) {
    if (layer != -1 && (layer < 0 || layer >= layerCount())) {
        Log::Warning(Format("Animator::Play: Invalid layer index. layer({0}), state({1}), object({2})", layer,
                            shownName, gameObject().Name()));
        return;
    }
    if (state < 0) {
        Log::Warning(Format("Animator::Play: State could not be found. state({0}), layer({1}), object({2})", shownName,
                            layer, gameObject().Name()));
        return;
    }
    // NaN counts as no time given. Without this test std::max below would turn it into 0 and
    // restart a state that is already playing.
    bool keepTime = std::isnan(normalizedTime) || normalizedTime == kKeepTime;
    if (keepTime) {
        if (_layers[layer].state != state)
            EnterState(layer, state, 0.0);
        return;
    }
    // There is no upper limit: 2.5 starts halfway through the third pass of a looping state, while
    // -0.5 becomes 0.
    EnterState(layer, state, std::max(0.0, static_cast<double>(normalizedTime)));
}

// Checks nothing, so callers must pass valid indices. The raised serial marks an entry even when
// the state is the same as before, and `fresh` makes an event placed exactly at the start time due
// on the next forward step.
void Animator::EnterState(int layer, int state, double normalizedTime) {
    auto& runtime = _layers[layer];
    runtime.state = state;
    runtime.time = normalizedTime;
    runtime.fresh = true;
    ++runtime.serial;
}

std::string Animator::HashName(int id) {
    return Format("Hash {0}", id);
}

int Animator::FindParameterIndex(std::string_view name) const {
    return _controller ? _controller->FindParameter(name) : -1;
}

int Animator::FindParameterIndex(int id) const {
    return _controller ? _controller->FindParameter(id) : -1;
}

// Turns a lookup result into an index that fits _values, or into -1 after one warning. The order
// of the checks matters: the later ones read the controller, and the type check also needs an
// index that exists.
int Animator::ResolveParameter(std::string_view operation, int index, std::string_view shownName, Type type,
                               bool boolOrTrigger) const {
    if (!_controller) {
        Log::Warning(
            Format("Animator::{0}: no controller on '{1}'. parameter({2})", operation, gameObject().Name(), shownName));
        return -1;
    }
    if (index < 0) {
        Log::Warning(Format("Animator::{0}: Parameter '{1}' does not exist. controller({2}), object({3})", operation,
                            shownName, _controller->Name(), gameObject().Name()));
        return -1;
    }
    Type actual = _controller->Parameters()[index].type;
    // Triggers keep their value in boolValue just as bools do, so GetBool can read both. SetBool
    // leaves boolOrTrigger off and therefore refuses a trigger.
    bool fits = actual == type || (boolOrTrigger && actual == Type::Trigger);
    if (!fits) {
        Log::Warning(Format("Animator::{0}: Parameter '{1}' is of type {2}, not {3}. controller({4}), object({5})",
                            operation, shownName, TypeName(actual), TypeName(type), _controller->Name(),
                            gameObject().Name()));
        return -1;
    }
    return index;
}

// Stores the value and leaves the current state alone; it counts when TakeTransitions next tests a
// condition on it. The result tells whether the value was stored.
bool Animator::SetBool(std::string_view name, bool value) {
    int i = ResolveParameter("SetBool", FindParameterIndex(name), name, Type::Bool);
    if (i >= 0)
        _values[i].boolValue = value;
    return i >= 0;
}

bool Animator::SetBool(int id, bool value) {
    int i = ResolveParameter("SetBool", FindParameterIndex(id), HashName(id), Type::Bool);
    if (i >= 0)
        _values[i].boolValue = value;
    return i >= 0;
}

bool Animator::SetInteger(std::string_view name, int value) {
    int i = ResolveParameter("SetInteger", FindParameterIndex(name), name, Type::Int);
    if (i >= 0)
        _values[i].intValue = value;
    return i >= 0;
}

bool Animator::SetInteger(int id, int value) {
    int i = ResolveParameter("SetInteger", FindParameterIndex(id), HashName(id), Type::Int);
    if (i >= 0)
        _values[i].intValue = value;
    return i >= 0;
}

bool Animator::SetFloat(std::string_view name, float value) {
    int i = ResolveParameter("SetFloat", FindParameterIndex(name), name, Type::Float);
    if (i >= 0)
        _values[i].floatValue = value;
    return i >= 0;
}

bool Animator::SetFloat(int id, float value) {
    int i = ResolveParameter("SetFloat", FindParameterIndex(id), HashName(id), Type::Float);
    if (i >= 0)
        _values[i].floatValue = value;
    return i >= 0;
}

// The trigger is a single flag, so setting it twice before a transition consumes it counts once.
bool Animator::SetTrigger(std::string_view name) {
    int i = ResolveParameter("SetTrigger", FindParameterIndex(name), name, Type::Trigger);
    if (i >= 0)
        _values[i].boolValue = true;
    return i >= 0;
}

bool Animator::SetTrigger(int id) {
    int i = ResolveParameter("SetTrigger", FindParameterIndex(id), HashName(id), Type::Trigger);
    if (i >= 0)
        _values[i].boolValue = true;
    return i >= 0;
}

bool Animator::ResetTrigger(std::string_view name) {
    int i = ResolveParameter("ResetTrigger", FindParameterIndex(name), name, Type::Trigger);
    if (i >= 0)
        _values[i].boolValue = false;
    return i >= 0;
}

bool Animator::ResetTrigger(int id) {
    int i = ResolveParameter("ResetTrigger", FindParameterIndex(id), HashName(id), Type::Trigger);
    if (i >= 0)
        _values[i].boolValue = false;
    return i >= 0;
}

// Reading a trigger does not consume it. A failed lookup gives false, the same as a parameter that
// is false.
bool Animator::GetBool(std::string_view name) const {
    int i = ResolveParameter("GetBool", FindParameterIndex(name), name, Type::Bool, true);
    return i >= 0 && _values[i].boolValue;
}

bool Animator::GetBool(int id) const {
    int i = ResolveParameter("GetBool", FindParameterIndex(id), HashName(id), Type::Bool, true);
    return i >= 0 && _values[i].boolValue;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ResolveParameter("GetInteger", FindParameterIndex(name), name, Type::Int);
    return i >= 0 ? _values[i].intValue : 0;
}

int Animator::GetInteger(int id) const {
    int i = ResolveParameter("GetInteger", FindParameterIndex(id), HashName(id), Type::Int);
    return i >= 0 ? _values[i].intValue : 0;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ResolveParameter("GetFloat", FindParameterIndex(name), name, Type::Float);
    return i >= 0 ? _values[i].floatValue : 0.0f;
}

float Animator::GetFloat(int id) const {
    int i = ResolveParameter("GetFloat", FindParameterIndex(id), HashName(id), Type::Float);
    return i >= 0 ? _values[i].floatValue : 0.0f;
}

// Goes round ResolveParameter, so a missing name gives no warning, and the type plays no part.
bool Animator::HasParameter(std::string_view name) const {
    return FindParameterIndex(name) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount())
        return info;
    const auto& runtime = _layers[layer];
    const auto& state = _controller->Layers()[layer].states[runtime.state];
    info.name = state.name;
    info.fullPath = state.fullPath;
    info.shortNameHash = state.nameHash;
    info.fullPathHash = state.fullPathHash;
    // Holds passes as well as position: 2.25 is a quarter into the third pass of a looping state.
    // A state that does not loop also runs on past 1.
    info.normalizedTime = static_cast<float>(runtime.time);
    info.length = state.duration;
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

std::string Animator::GetCurrentStateName(int layer) const {
    return GetCurrentAnimatorStateInfo(layer).name;
}

float Animator::GetNormalizedTime(int layer) const {
    return GetCurrentAnimatorStateInfo(layer).normalizedTime;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    return GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

void Animator::Update() {
    Advance(_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::OnDisable() {
    if (!keepAnimatorStateOnDisable)
        Rebind();
}

void Animator::Advance(float deltaSeconds) {
    // An infinite or NaN step would stay in the stored layer times for good, so it is dropped
    // before it touches them.
    if (!_controller || !std::isfinite(deltaSeconds))
        return;
    // Held here: an event handler may change or drop the controller, which ends this pass.
    auto controller = _controller;
    const auto& layers = controller->Layers();
    for (size_t li = 0; li < layers.size(); ++li) {
        // Tested before each layer, because a handler run for an earlier one may have swapped the
        // controller, and _layers would then no longer match `layers`.
        if (!IsAlive() || _controller != controller)
            return;
        const int layer = static_cast<int>(li);
        LayerRuntime& runtime = _layers[li];
        const auto& state = layers[li].states[runtime.state];
        // Seconds become a share of the state's length: 0.5 s at speed 1 with a state speed of 2
        // and a duration of 4 gives a step of 0.25. Build refuses durations that are not above 0,
        // so the division holds.
        double step = static_cast<double>(deltaSeconds) * _speed * state.speed / state.duration;
        double t0 = runtime.time;
        double t1 = step < 0.0 ? std::max(0.0, t0 + step) : t0 + step;
        // Read before the flag is cleared, as the events and the exit times of this step both
        // depend on it.
        bool inclusive = runtime.fresh;
        // Stored before the events are raised, so a handler sees the time at the end of the step,
        // and a state that it plays does not have its start time overwritten.
        runtime.time = t1;
        // A step that does not go forward leaves the flag alone, so an event at the start time is
        // still due afterwards.
        if (t1 > t0)
            runtime.fresh = false;
        const uint64_t serial = runtime.serial;
        // Looks the layer up anew instead of using `runtime`, since a handler may have rebuilt the
        // list. The controller is compared first, so li is in range when it is used.
        auto unchanged = [&] { return IsAlive() && _controller == controller && _layers[li].serial == serial; };

        if (t1 > t0 && !state.events.empty()) {
            struct Due {
                double at;
                size_t index;
            };
            std::vector<Due> due;
            for (size_t ei = 0; ei < state.events.size(); ++ei)
                ForEachPass(state.events[ei].time, state.loop, t0, t1, inclusive, [&](double at) {
                    due.push_back(Due{at, ei});
                });
            // The points were gathered event by event, so a long step leaves them out of order.
            // Events at 0.2 and 0.8 with a step from 0.9 to 2.3 give 1.2, 2.2, 1.8, sorted to 1.2,
            // 1.8, 2.2. The stable sort keeps the state's own order for equal times.
            std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
            for (const auto& d : due) {
                // A handler that plays another state, rebinds or destroys the object ends the old state's events.
                if (!unchanged())
                    break;
                RaiseEvent(state, state.events[d.index]);
            }
        }
        // Runs after the events, so parameters set by a handler count in the same step. It also
        // runs when no time has passed, which lets a transition without exit time be taken at
        // speed 0.
        if (unchanged())
            TakeTransitions(layer, t0, t1, inclusive);
    }
}

// The conditions are joined by "and", so an empty list holds and such a transition depends on its
// exit time alone.
bool Animator::ConditionsHold(const AnimatorControllerAsset::Transition& transition) const {
    for (const auto& condition : transition.conditions) {
        const auto& value = _values[condition.parameter];
        Type type = _controller->Parameters()[condition.parameter].type;
        // Float and Int share one comparison against the float threshold. For a Bool or Trigger
        // this number goes unused, as Build allows them only If and IfNot.
        float number = type == Type::Float ? value.floatValue : static_cast<float>(value.intValue);
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value.boolValue;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !value.boolValue;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = number == condition.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = number != condition.threshold;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorControllerAsset::Transition& transition,
                               const AnimatorControllerAsset::State& state, double t0, double t1,
                               bool inclusive) const {
    if (!transition.hasExitTime)
        return true;
    // A looping state with an exit time within one pass leaves only as the time passes that point of a pass.
    if (state.loop && transition.exitTime < 1.0f) {
        // With an exit time of 0.75, a step from 0.8 to 1.6 does not reach it and one from 1.6 to
        // 1.8 does, at 1.75. If the other conditions fail at that moment, the transition waits for
        // the next pass.
        bool reached = false;
        ForEachPass(transition.exitTime, true, t0, t1, inclusive, [&](double) { reached = true; });
        return reached;
    }
    // Once reached this stays true as the time grows, so conditions that come to hold later still
    // let the state go. An exit time of 2.5 on a looping state means two and a half passes.
    return t1 >= transition.exitTime;
}

// Takes at most one transition per call, the first that fits in the order of the definition.
void Animator::TakeTransitions(int layer, double t0, double t1, bool inclusive) {
    const auto& definition = _controller->Layers()[layer];
    const int current = _layers[layer].state;
    const auto& state = definition.states[current];
    const AnimatorControllerAsset::Transition* taken = nullptr;
    for (const auto& transition : definition.anyStateTransitions) {
        if (transition.to == current && !transition.canTransitionToSelf)
            continue;
        if (ExitTimeReached(transition, state, t0, t1, inclusive) && ConditionsHold(transition)) {
            taken = &transition;
            break;
        }
    }
    if (!taken)
        for (const auto& transition : definition.transitions) {
            if (transition.from != current)
                continue;
            if (ExitTimeReached(transition, state, t0, t1, inclusive) && ConditionsHold(transition)) {
                taken = &transition;
                break;
            }
        }
    if (!taken)
        return;
    // Only the triggers of the transition taken are cleared; those of rejected ones stay set.
    // _values is shared by the layers, so a trigger consumed here is already unset when a later
    // layer is tested.
    for (const auto& condition : taken->conditions)
        if (condition.mode == AnimatorConditionMode::If &&
            _controller->Parameters()[condition.parameter].type == Type::Trigger)
            _values[condition.parameter].boolValue = false;
    // The new state starts at 0, and step time left beyond the exit point is not carried over.
    EnterState(layer, taken->to, 0.0);
}

void Animator::RaiseEvent(const AnimatorControllerAsset::State& state, const AnimatorControllerAsset::Event& event) {
    // Taken first: a handler may add or remove components.
    std::vector<Component*> sinks;
    for (const auto& component : gameObject().Components())
        if (component->IsAlive() && dynamic_cast<IAnimationEventSink*>(component.get()))
            sinks.push_back(component.get());
    bool handled = false;
    // The event goes to the remaining sinks even after one has handled it. IsAlive is asked again
    // because an earlier handler may have destroyed a component in the list.
    for (Component* component : sinks) {
        if (!component->IsAlive())
            continue;
        if (dynamic_cast<IAnimationEventSink*>(component)->ReceiveAnimationEvent(event.functionName, event.parameter))
            handled = true;
    }
    // Covers both an object without sinks and sinks that all returned false.
    if (!handled)
        Log::Warning(Format("Animator::RaiseEvent: no receiver for '{0}'. state({1}), object({2})", event.functionName,
                            state.name, gameObject().Name()));
}

} // namespace engine
