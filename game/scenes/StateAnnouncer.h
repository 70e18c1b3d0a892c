#pragma once

#include "engine/events/Event.h"

#include <deque>
#include <utility>

// Announces an owner's state changes in the order they were made. A change asked for inside another change's enter
// handler completes within the outer one; raising each change's event right after its own call would announce the
// inner change first. Here every change is queued before it is made, and the outermost call raises them all.
template <class State> class StateAnnouncer {
public:
    template <class Change> void Set(State state, Change&& change, engine::Event<State>& event) {
        _pending.push_back(state);
        ++_depth;
        std::forward<Change>(change)();
        --_depth;
        if (_depth > 0)
            return;
        while (!_pending.empty()) {
            const State announced = _pending.front();
            _pending.pop_front();
            event.Invoke(announced);
        }
    }

private:
    std::deque<State> _pending;
    int _depth = 0;
};
