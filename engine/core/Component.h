#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class StateMachineBase;

// A piece of behaviour on a game object. The engine calls the hooks in a fixed order: Awake when the object is first
// active, OnEnable/OnDisable as it becomes active and enabled or stops being so, Start once before its first update,
// then Update, LateUpdate and FixedUpdate every frame (or physics step) while active and enabled, and OnDestroy last.
// On one object, components are called in the order they were added; across objects, in the order of creation.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines run under this component: they end when its object becomes inactive or the component is destroyed,
    // but keep running while the component is merely disabled. The first segment runs inside the call.
    RoutineHandle StartRoutine(Routine routine);
    template <class T> RoutineHandle StartTask(Task<T> task, std::function<void(T)> onDone = {}) {
        return RoutineScheduler::Spawn<T>(std::move(task), std::move(onDone), this);
    }
    // Stops the routine (if it still runs) and empties the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // Calls `fn` after `seconds` of scaled game time, unless this component's routines are stopped first.
    RoutineHandle CallAfter(double seconds, std::function<void()> fn);

    template <class T> T* GetComponent() const;

    // Subscribes `handler` to `event` while this component is enabled and active, and unsubscribes when it is not.
    template <class... Args, class F> void BindWhileEnabled(Event<Args...>& event, F handler) {
        auto token = std::make_shared<EventToken>(0);
        std::weak_ptr<void> life = event.Lifetime();
        Event<Args...>* ev = &event;
        typename Event<Args...>::Handler fn = std::move(handler);
        AddEnableBinding([ev, token, fn] { *token = ev->Subscribe(fn); },
                         [ev, token, life] {
                             if (!life.expired() && *token)
                                 ev->Unsubscribe(*token);
                             *token = 0;
                         });
    }

    // Engine bookkeeping.
    void TrackRoutine(const std::shared_ptr<RoutineState>& state);
    std::vector<std::weak_ptr<RoutineState>> TakeTrackedRoutines();
    void RegisterMachine(StateMachineBase* machine);
    void UnregisterMachine(StateMachineBase* machine);
    bool HasStarted() const { return _started; }
    bool HasAwoken() const { return _awoken; }

protected:
    void RequestDestroy() override;
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class ObjectRegistry;

    struct EnableBinding {
        std::function<void()> subscribe;
        std::function<void()> unsubscribe;
    };
    void AddEnableBinding(std::function<void()> subscribe, std::function<void()> unsubscribe);

    // Called by the registry as activity changes.
    void CallAwake();
    void CallEnable();
    void CallDisable();
    void CallStart();
    void CallUpdate() {
        Update();
        if (!_machines.empty())
            UpdateMachines();
    }
    void UpdateMachines();

    // The frame phases a component takes part in: those its class overrides (Update also for its state machines).
    // Components outside a phase are passed over without being touched.
    enum PhaseBits : uint8_t { UpdatePhase = 1, LateUpdatePhase = 2, FixedUpdatePhase = 4 };
    template <class T> static constexpr uint8_t PhasesOf();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _startQueued = false;
    uint8_t _phases = 0;
    // Mirrors the object's activeInHierarchy (kept by the object), so the frame's phases need not load the object.
    bool _objectActive = false;
    size_t _orderIndex = SIZE_MAX;
    std::vector<std::weak_ptr<RoutineState>> _routines;
    std::vector<StateMachineBase*> _machines;
    std::vector<EnableBinding> _bindings;
};

} // namespace engine

#include "engine/core/GameObject.h"
