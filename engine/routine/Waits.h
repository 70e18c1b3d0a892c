#pragma once

#include "engine/routine/RoutineScheduler.h"

#include <coroutine>
#include <functional>

namespace engine {

// Waits of a routine. Each resumes at the earliest in the frame after the one it began in, from the frame loop's
// routine pass (after every component's update).

// Waits `seconds` of scaled game time: frozen while the time scale is 0.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        RoutineScheduler::SuspendForTime(*h.promise().state, h, seconds, false);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of real (unscaled) time.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        RoutineScheduler::SuspendForTime(*h.promise().state, h, seconds, true);
    }
    void await_resume() const noexcept {}
};

// Waits exactly one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        RoutineScheduler::SuspendForFrame(*h.promise().state, h);
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate already holds; otherwise tests it once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        RoutineScheduler::SuspendUntil(*h.promise().state, h, predicate);
    }
    void await_resume() const noexcept {}
};

// Goes on as soon as the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        auto inverted = [p = predicate] { return !p(); };
        RoutineScheduler::SuspendUntil(*h.promise().state, h, inverted);
    }
    void await_resume() const noexcept {}
};

} // namespace engine
