#pragma once

#include "engine/routine/RoutineState.h"

#include <memory>

namespace engine {

// Names a started routine; tells whether it still runs and can stop it. An empty handle names nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const {
        auto s = _state.lock();
        return s && s->IsLive();
    }
    explicit operator bool() const { return IsRunning(); }
    uint64_t Id() const {
        auto s = _state.lock();
        return s ? s->id : 0;
    }
    void Stop();
    void Reset() { _state.reset(); }

    const std::weak_ptr<RoutineState>& State() const { return _state; }

private:
    std::weak_ptr<RoutineState> _state;
};

} // namespace engine
