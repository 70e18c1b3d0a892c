#pragma once

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Component;

// Runs every routine of the process. A routine's first segment runs inside Start; afterwards the frame loop's
// routine pass resumes whatever is due, once per frame. A stopped routine's frame is destroyed (at once, or when the
// running segment reaches its next wait), so a cancelled wait is never resumed.
class RoutineScheduler {
public:
    // Starts a routine owned by `owner` (none: a detached routine that lives until it ends or Clear is called).
    static RoutineHandle Start(Routine routine, Component* owner);

    // Runs a task detached and hands its result to `onDone` when it finishes (not when it is stopped).
    template <class T> static RoutineHandle Spawn(Task<T> task, std::function<void(T)> onDone, Component* owner = nullptr) {
        return Start(RunAndReport(std::move(task), std::move(onDone)), owner);
    }
    static RoutineHandle Spawn(Task<void> task, std::function<void()> onDone, Component* owner = nullptr) {
        return Start(RunAndReportVoid(std::move(task), std::move(onDone)), owner);
    }

    // Calls `fn` after `seconds` of scaled (or real) time, as a routine of `owner`.
    static RoutineHandle CallAfter(double seconds, std::function<void()> fn, Component* owner = nullptr,
                                   bool realtime = false);

    static void Stop(const RoutineHandle& handle);
    static void StopAllOf(Component* owner);

    // The frame loop's routine pass: resumes every routine whose wait is over, in the order they were started.
    static void ResumePass();

    // Stops every routine (tests, shutdown).
    static void Clear();
    static size_t Count();

    // Used by the waits.
    static void SuspendForTime(RoutineState& state, std::coroutine_handle<> at, double seconds, bool realtime);
    static void SuspendForFrame(RoutineState& state, std::coroutine_handle<> at);
    static void SuspendUntil(RoutineState& state, std::coroutine_handle<> at, std::function<bool()> predicate);

private:
    static void Run(const std::shared_ptr<RoutineState>& state);
    static void Cancel(const std::shared_ptr<RoutineState>& state);
    static bool IsDue(const RoutineState& state);
    static void Compact();

    template <class T> static Routine RunAndReport(Task<T> task, std::function<void(T)> onDone) {
        T result = co_await task;
        if (onDone)
            onDone(std::move(result));
    }
    static Routine RunAndReportVoid(Task<void> task, std::function<void()> onDone);
    static Routine DelayedCall(double seconds, std::function<void()> fn, bool realtime);
};

} // namespace engine
