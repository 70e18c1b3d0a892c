#pragma once

#include "engine/core/Component.h"
#include "engine/fsm/StateMachineBase.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Runs the states of an owner component. Each state may have an enter, an update and an exit handler, registered
// by the owner (by convention its `<State>_Enter`, `<State>_Update` and `<State>_Exit` members); an enter or exit
// handler that returns a Routine is timed. ChangeState makes a safe change:
// - a change to the current state does nothing;
// - with no timed handler involved, the old exit and the new enter run inside the call, so a change asked for inside
//   an enter handler completes before the outer call returns;
// - a timed exit or enter keeps the machine in transition until it ends; the latest change asked for meanwhile is
//   queued and made when the transition ends;
// - the update handler runs once per frame, right after the owner's Update, only while the machine is not in
//   transition and the owner is enabled and active.
// Timed handlers run as routines of the owner: if the owner's object goes inactive they end, and the machine stays in
// the state it was entering, out of transition, with nothing queued.
template <class TState> class StateMachine final : public StateMachineBase {
public:
    using Action = std::function<void()>;
    using TimedAction = std::function<Routine()>;

    explicit StateMachine(Component& owner) : _owner(owner) { _owner.RegisterMachine(this); }
    ~StateMachine() override {
        StopTransitions();
        _owner.UnregisterMachine(this);
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Registration: a callable returning void is immediate, one returning Routine is timed.
    template <class F> StateMachine& Enter(TState state, F handler) {
        Assign(_handlers[state].enter, _handlers[state].timedEnter, std::move(handler));
        return *this;
    }
    template <class F> StateMachine& Exit(TState state, F handler) {
        Assign(_handlers[state].exit, _handlers[state].timedExit, std::move(handler));
        return *this;
    }
    StateMachine& Update(TState state, Action handler) {
        _handlers[state].update = std::move(handler);
        return *this;
    }

    // Enters the first state (its enter handler runs; there is no exit before it). A transition still under way is
    // stopped first, so its end cannot cut short the one that starts here.
    void Initialize(TState initial) {
        StopTransitions();
        ++_generation;
        _current.reset();
        _queued.reset();
        _inTransition = false;
        Change(initial);
    }

    void ChangeState(TState next) {
        if (_inTransition) {
            _queued = next;
            return;
        }
        if (_current && *_current == next)
            return;
        Change(next);
    }

    std::optional<TState> State() const { return _current; }
    TState Current() const { return _current.value_or(TState{}); }
    std::optional<TState> LastState() const { return _last; }
    bool IsInTransition() const { return _inTransition; }
    std::optional<TState> Queued() const { return _queued; }

    void UpdateMachine() override {
        if (_inTransition || !_current || !_owner.isActiveAndEnabled())
            return;
        auto it = _handlers.find(*_current);
        if (it != _handlers.end() && it->second.update) {
            Action update = it->second.update;
            update();
        }
    }

private:
    struct Handlers {
        Action enter;
        TimedAction timedEnter;
        Action update;
        Action exit;
        TimedAction timedExit;
    };

    template <class F> static void Assign(Action& immediate, TimedAction& timed, F handler) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, Routine>) {
            timed = std::move(handler);
            immediate = nullptr;
        } else {
            immediate = std::move(handler);
            timed = nullptr;
        }
    }

    void StopTransitions() {
        // Stopping a routine may run code that starts another; take the list first.
        std::vector<RoutineHandle> running = std::move(_transitions);
        _transitions.clear();
        for (auto& t : running)
            t.Stop();
    }

    const Handlers* Find(std::optional<TState> state) const {
        if (!state)
            return nullptr;
        auto it = _handlers.find(*state);
        return it == _handlers.end() ? nullptr : &it->second;
    }

    void Change(TState next) {
        const Handlers* from = Find(_current);
        const Handlers* to = Find(next);
        bool timed = (from && from->timedExit) || (to && to->timedEnter);
        if (!timed) {
            if (from && from->exit) {
                Action exit = from->exit;
                exit();
            }
            _last = _current;
            _current = next;
            if (to && to->enter) {
                Action enter = to->enter;
                enter();
            }
            return;
        }
        if (!_owner.IsAlive() || !_owner.gameObject().activeInHierarchy()) {
            // An inactive owner cannot run routines: land in the state without its timed handlers.
            _last = _current;
            _current = next;
            return;
        }
        _inTransition = true;
        std::erase_if(_transitions, [](const RoutineHandle& h) { return !h.IsRunning(); });
        // A transition may finish and start the queued one inside this call, so every handle is kept.
        RoutineHandle started = _owner.StartRoutine(TimedChange(this, next));
        if (started.IsRunning())
            _transitions.push_back(started);
    }

    // Clears the transition even when the routine is stopped half-way, unless Initialize has begun anew since.
    struct TransitionGuard {
        StateMachine* machine;
        uint64_t generation;
        bool completed = false;
        ~TransitionGuard() {
            if (!completed && machine->_generation == generation) {
                machine->_inTransition = false;
                machine->_queued.reset();
            }
        }
    };

    static Routine TimedChange(StateMachine* self, TState next) {
        TransitionGuard guard{self, self->_generation};
        if (const Handlers* from = self->Find(self->_current)) {
            if (from->timedExit) {
                TimedAction exit = from->timedExit;
                Routine exitRoutine = exit();
                co_await exitRoutine;
            } else if (from->exit) {
                Action exit = from->exit;
                exit();
            }
        }
        if (self->_generation != guard.generation)
            co_return;
        self->_last = self->_current;
        self->_current = next;
        if (const Handlers* to = self->Find(next)) {
            if (to->timedEnter) {
                TimedAction enter = to->timedEnter;
                Routine enterRoutine = enter();
                co_await enterRoutine;
            } else if (to->enter) {
                Action enter = to->enter;
                enter();
            }
        }
        guard.completed = true;
        // Initialize was called from inside the handlers: the machine has moved on without this transition.
        if (self->_generation != guard.generation)
            co_return;
        self->_inTransition = false;
        if (self->_queued) {
            TState queued = *self->_queued;
            self->_queued.reset();
            self->ChangeState(queued);
        }
    }

    Component& _owner;
    std::map<TState, Handlers> _handlers;
    std::optional<TState> _current;
    std::optional<TState> _last;
    std::optional<TState> _queued;
    bool _inTransition = false;
    // Raised by every Initialize; a transition started before it no longer speaks for the machine.
    uint64_t _generation = 0;
    std::vector<RoutineHandle> _transitions;
};

} // namespace engine
