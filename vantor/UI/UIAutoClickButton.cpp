/*
 * Turns a held press into repeated clicks. OnPointerDown clicks once and starts the hold, Update
 * counts the time and clicks again, and OnPointerUp or SetInteractable(false) ends the hold
 * through Reset.
 */
#include "vantor/UI/UIAutoClickButton.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Vantor::UI {

void UIAutoClickButton::SetInteractable(bool value) {
    interactable = value;
    colors.DoStateTransition(value ? UIButtonColors::State::Normal : UIButtonColors::State::Disabled, false);
    if (!value)
        Reset();
}

void UIAutoClickButton::Reset() {
    _isAutoState = false;
    _pointerDown = false;
    _pointerDownTimer = 0.0f;
}

void UIAutoClickButton::Start() {
    SetInteractable(interactable);
    // An interval of zero or less would click on every frame of a hold.
    if (autoInterval <= 0.0f)
        autoInterval = 0.1f;
}

void UIAutoClickButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!interactable)
        return;
    _isAutoState = false;
    _pointerDown = true;
    colors.DoStateTransition(UIButtonColors::State::Pressed, false);
    onClick.Invoke();
}

void UIAutoClickButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!interactable)
        return;
    colors.DoStateTransition(UIButtonColors::State::Normal, false);
    Reset();
}

void UIAutoClickButton::Update() {
    if (!interactable || !_pointerDown)
        return;
    _pointerDownTimer += engine::Time::DeltaTime();
    // With a delay of 1 and an interval of 0.25, clicks come at about 0, 1, 1.25 and 1.5 seconds.
    const float wait = _isAutoState ? autoInterval : initialDelayTime;
    if (_pointerDownTimer < wait)
        return;
    _isAutoState = true;
    engine::Log::Info("AutoClicked");
    // The timer restarts from zero and drops any excess, so a slow frame gives one click, not
    // several.
    _pointerDownTimer = 0.0f;
    onClick.Invoke();
}

} // namespace Vantor::UI
