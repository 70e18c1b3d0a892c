#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// The frame loop. One frame: advance the clocks, run the begin-frame hooks (input, window), pump web requests, run
// due starts, the physics steps, Update (with the state machines), the routine pass, LateUpdate, the render hooks,
// then the end of the frame: requested destroys, a pending scene load, release of destroyed objects, and the commit
// of preferences changed during the frame. Tests and headless runs step it with a fixed delta; the game runs it in
// real time.
class Runtime {
public:
    using Seconds = std::chrono::duration<double>;
    static constexpr Seconds DefaultDelta{1.0 / 60.0};

    enum class Hook { BeginFrame, Render };

    static void Step(Seconds delta = DefaultDelta);
    static void RunFrames(int frames, Seconds delta = DefaultDelta);
    // Steps frames of `delta` until `total` of unscaled time has passed.
    static void RunFor(Seconds total, Seconds delta = DefaultDelta);
    // Steps until the predicate holds, at most `maxFrames`; true when it held.
    static bool RunUntil(const std::function<bool()>& predicate, int maxFrames, Seconds delta = DefaultDelta);

    // Runs in real time at the target frame rate until Application::Quit (or `maxFrames` when positive), then
    // shuts down. Returns the number of frames run.
    static uint64_t RunRealTime(int64_t maxFrames = -1);

    static int AddHook(Hook hook, std::function<void()> fn);
    static void RemoveHook(int id);

    // Tells components the application quits, commits preferences, destroys every scene and stops every routine.
    static void Shutdown();

    // Puts the whole engine back to a fresh process state: scenes, objects, routines, clocks, static events and
    // every other registered reset. Tests call it between cases.
    static void ResetAll();
};

} // namespace engine
