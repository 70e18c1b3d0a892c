#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;

// The scheduler's record of one started routine: the frame it owns, the point to resume, and what it waits for.
// Nested routines and tasks awaited inside it share this record, so stopping the routine stops all of them.
struct RoutineState {
    enum class Wait { None, Frame, ScaledTime, RealTime, Predicate, Ready };

    uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> resumePoint;
    Wait wait = Wait::None;
    int64_t deadlineNs = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool cancelled = false;
    bool finished = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() { DestroyFrame(); }

    bool IsLive() const { return root && !cancelled && !finished; }

    // Destroying the root frame destroys every nested frame it holds, and with them their locals.
    void DestroyFrame() {
        auto frameToDestroy = root;
        root = {};
        resumePoint = {};
        predicate = nullptr;
        if (frameToDestroy)
            frameToDestroy.destroy();
    }
};

} // namespace engine
