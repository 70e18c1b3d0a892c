#pragma once

#include "engine/events/Event.h"

namespace engine {

// Process-level settings and notifications: target frame rate, screen sleep, pause and resume, focus, quit.
// The window raises pause, focus and quit; tests raise them directly.
class Application {
public:
    // Frames per second the real-time loop aims for; 0 or less means as fast as possible (with a 60 fps cap).
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Screen-sleep time-out in seconds; -1 keeps the screen awake.
    static constexpr int NeverSleep = -1;
    static int SleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int seconds) { _sleepTimeout = seconds; }

    static bool IsPaused() { return _paused; }
    static bool IsFocused() { return _focused; }
    static bool IsQuitRequested() { return _quitRequested; }

    // Every active component hears OnApplicationPause / OnApplicationFocus, then the static event is raised.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    // Asks the loop to end after this frame; components hear OnApplicationQuit when it does.
    static void Quit();
    // Run by the loop as it ends.
    static void NotifyQuitting();

    static Event<bool> OnPause;
    static Event<bool> OnFocus;
    static Event<> OnQuit;

    static void Reset();

private:
    static inline int _targetFrameRate = 60;
    static inline int _sleepTimeout = 0;
    static inline bool _paused = false;
    static inline bool _focused = true;
    static inline bool _quitRequested = false;
    static inline bool _quitNotified = false;
};

} // namespace engine
