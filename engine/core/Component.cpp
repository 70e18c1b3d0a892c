/*
 * Runs the life cycle of a component: the Call... methods wrap the virtual hooks and keep the
 * flags that stop a hook from running twice or out of turn. CallEnable and CallDisable act as a
 * pair around _enableCalled and also switch the event bindings. Routines and state machines hang
 * on the component, and DestroyNow takes all of it down in a fixed order.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/fsm/StateMachineBase.h"

#include <algorithm>

namespace engine {

Component::Component() = default;

Component::~Component() {
    if (_orderIndex != SIZE_MAX)
        ObjectRegistry::Unregister(this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    SceneChanges::StructureChanged();
    // The new flag is kept even when no hook may run yet; GameObject reads it when the component
    // is attached or its object becomes active.
    if (!_gameObject || !_gameObject->activeInHierarchy() || !_awoken || !IsAlive())
        return;
    if (enabled)
        CallEnable();
    else
        CallDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(std::move(routine), this); }

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle.Reset();
}

void Component::StopAllRoutines() { RoutineScheduler::StopAllOf(this); }

RoutineHandle Component::CallAfter(double seconds, std::function<void()> fn) {
    return RoutineScheduler::CallAfter(seconds, std::move(fn), this);
}

void Component::TrackRoutine(const std::shared_ptr<RoutineState>& state) {
    // Drop records of routines that have ended, so a long-lived component does not collect them.
    if (_routines.size() >= 16)
        std::erase_if(_routines, [](const std::weak_ptr<RoutineState>& w) {
            auto s = w.lock();
            return !s || !s->IsLive();
        });
    _routines.push_back(state);
}

std::vector<std::weak_ptr<RoutineState>> Component::TakeTrackedRoutines() {
    // The list is emptied before the caller walks it, so routines tracked meanwhile go into a
    // fresh one.
    auto taken = std::move(_routines);
    _routines.clear();
    return taken;
}

void Component::RegisterMachine(StateMachineBase* machine) {
    _machines.push_back(machine);
    // A machine is stepped after its component's Update, whether or not the class has one of its own.
    if (!(_phases & UpdatePhase)) {
        _phases |= UpdatePhase;
        ObjectRegistry::PhasesChanged(this);
    }
}

void Component::UnregisterMachine(StateMachineBase* machine) { std::erase(_machines, machine); }

void Component::AddEnableBinding(std::function<void()> subscribe, std::function<void()> unsubscribe) {
    _bindings.push_back(EnableBinding{std::move(subscribe), std::move(unsubscribe)});
    // CallEnable has already gone by for an enabled component, so a late binding subscribes at
    // once; otherwise it waits for the next enable.
    if (_enableCalled)
        _bindings.back().subscribe();
}

void Component::CallAwake() {
    // Set before the hook, so an activity change made inside Awake does not call Awake again.
    _awoken = true;
    Awake();
}

void Component::CallEnable() {
    if (_enableCalled)
        return;
    // Set first, so a nested call returns at once and a binding added in OnEnable subscribes
    // itself.
    _enableCalled = true;
    for (size_t i = 0; i < _bindings.size(); ++i)
        _bindings[i].subscribe();
    OnEnable();
    // Start is queued only until it has run; enabling the component again later does not repeat
    // it.
    if (!_started)
        ObjectRegistry::QueueStart(this);
}

void Component::CallDisable() {
    if (!_enableCalled)
        return;
    _enableCalled = false;
    // The mirror of CallEnable: bindings are still subscribed during OnDisable and go only
    // afterwards.
    OnDisable();
    for (size_t i = 0; i < _bindings.size(); ++i)
        _bindings[i].unsubscribe();
}

void Component::CallStart() {
    _started = true;
    Start();
}

void Component::UpdateMachines() {
    // Most components run one machine, which needs no copy of the list: nothing is visited after it.
    if (_machines.size() == 1) {
        if (isActiveAndEnabled() && IsAlive())
            _machines.front()->UpdateMachine();
        return;
    }
    // Machines may be added or removed by the handlers they call.
    auto machines = _machines;
    for (StateMachineBase* m : machines) {
        if (!isActiveAndEnabled() || !IsAlive())
            break;
        // A machine removed by an earlier handler may be gone, so its pointer is only compared
        // until it is found in the live list.
        if (std::find(_machines.begin(), _machines.end(), m) != _machines.end())
            m->UpdateMachine();
    }
}

void Component::RequestDestroy() {
    MarkPendingDestroy();
    ObjectRegistry::QueueDestroy(this);
}

void Component::DestroyNow() {
    if (IsDestroyed())
        return;
    MarkPendingDestroy();
    // Disable comes before OnDestroy, and OnDestroy runs only for a component that had its Awake.
    if (_enableCalled)
        CallDisable();
    StopAllRoutines();
    if (_awoken)
        OnDestroy();
    // OnDestroy may have started new routines, so they are stopped a second time.
    StopAllRoutines();
    MarkDestroyed();
    ObjectRegistry::Unregister(this);
    // A component destroyed on its own leaves its object; one destroyed with its object goes with it.
    if (_gameObject && !_gameObject->IsDestroyed() && !_gameObject->_destroying) {
        auto& list = _gameObject->_components;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            // Ownership is taken out before the slot is erased; otherwise the erase would delete
            // this component while its own method still runs.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            ObjectRegistry::Bury(std::move(owned));
        }
    }
}

} // namespace engine
