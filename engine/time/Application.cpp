/*
 * Holds process-wide settings and state, and passes on changes of pause, focus and quit, to
 * components first and event listeners second. Repeats are dropped, and each flag is set before
 * anyone is told, so callbacks read the new value.
 */
#include "engine/time/Application.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

Event<bool> Application::OnPause;
Event<bool> Application::OnFocus;
Event<> Application::OnQuit;

void Application::NotifyPause(bool paused) {
    if (_paused == paused)
        return;
    _paused = paused;
    ObjectRegistry::BroadcastPause(paused);
    OnPause.Invoke(paused);
}

void Application::NotifyFocus(bool focused) {
    if (_focused == focused)
        return;
    _focused = focused;
    ObjectRegistry::BroadcastFocus(focused);
    OnFocus.Invoke(focused);
}

void Application::Quit() { _quitRequested = true; }

void Application::NotifyQuitting() {
    if (_quitNotified)
        return;
    _quitNotified = true;
    ObjectRegistry::BroadcastQuit();
    OnQuit.Invoke();
}

// Event subscriptions are left alone; only the settings and flags return to their defaults.
void Application::Reset() {
    _targetFrameRate = 60;
    _sleepTimeout = 0;
    _paused = false;
    _focused = true;
    _quitRequested = false;
    _quitNotified = false;
}

} // namespace engine
