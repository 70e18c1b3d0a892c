/*
 * Blinks a switch with a routine that flips the state through the virtual Switch, so derived
 * classes show each change. One routine runs at a time, its handle kept in _switchingRoutine;
 * stopping it leaves the state as it was at that moment.
 */
#include "vantor/UI/UIBaseSwitch.h"

#include "engine/routine/Waits.h"

namespace Vantor::UI {

void UIBaseSwitch::Awake() {
    Switch(false);
}

void UIBaseSwitch::OnEnable() {
    if (autoSwitching)
        PlaySwitchingAnimation(switchingDuration, switchingInterval);
}

void UIBaseSwitch::OnDisable() {
    StopSwitchingAnimation();
}

void UIBaseSwitch::PlaySwitchingAnimation(float duration, float interval) {
    // Without a positive interval the request is ignored, and a blink already running goes on.
    if (interval <= 0.0f)
        return;
    StopSwitchingAnimation();
    _switchingRoutine = StartRoutine(SwitchingRoutine(duration, interval));
}

void UIBaseSwitch::StopSwitchingAnimation() {
    if (_switchingRoutine.IsRunning())
        StopRoutine(_switchingRoutine);
    _switchingRoutine.Reset();
}

engine::Routine UIBaseSwitch::SwitchingRoutine(float duration, float interval) {
    float elapsed = 0.0f;
    while (true) {
        engine::WaitForSeconds wait{interval};
        co_await wait;
        Switch(!IsOn());
        if (duration > 0.0f) {
            // With a duration of 1 and an interval of 0.25, the fourth flip reaches 1.0 and goes
            // on; the fifth, at 1.25, is the last.
            elapsed += interval;
            // The elapsed time must exceed the duration, not merely reach it.
            if (elapsed > duration) {
                _switchingRoutine.Reset();
                co_return;
            }
        }
    }
}

} // namespace Vantor::UI
