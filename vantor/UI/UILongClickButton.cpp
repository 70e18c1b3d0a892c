/*
 * Measures how long a press lasts. OnPointerDown marks the press and starts the vibration and
 * sound, Update adds frame time and drives the fill, and Reset ends the press, either on release
 * or after onLongClick has fired.
 */
#include "vantor/UI/UILongClickButton.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/SystemUtility/Vibration.h"

#include <cmath>

namespace Vantor::UI {

using SystemUtility::Vibration;

void UILongClickButton::SetFill(float fill) {
    if (engine::Image* image = imgFill.Get())
        image->SetFillAmount(fill);
}

void UILongClickButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    _pointerDown = true;
    engine::Log::Info("OnpointerDown");
    if (useVibration) {
        if (!pattern.empty()) {
            // Index 0 repeats the pattern from its start; -1 plays it once.
            Vibration::Vibrate(pattern, repeat ? 0 : -1);
        } else {
            // Whole seconds of the hold only: 1.5 s vibrates for 1000 ms.
            const std::int64_t ms =
                std::isfinite(requireHoldTime) ? static_cast<std::int64_t>(std::trunc(requireHoldTime)) * 1000 : 0;
            Vibration::Vibrate(ms);
        }
    }
    if (sfxClick)
        if (Sound::MusicBox* box = Sound::MusicBox::Instance())
            box->PlaySFX(sfxClick);
    onStartClick.Invoke();
}

void UILongClickButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Reset();
    engine::Log::Info("OnpointerUp");
    if (Sound::MusicBox* box = Sound::MusicBox::Instance())
        box->StopAllSFX();
}

void UILongClickButton::Reset() {
    _pointerDown = false;
    _pointerDownTimer = 0.0f;
    SetFill(0.0f);
    if (useVibration)
        Vibration::Cancel();
}

void UILongClickButton::Update() {
    if (!_pointerDown)
        return;
    _pointerDownTimer += engine::Time::DeltaTime();
    // Strictly longer: a hold of exactly requireHoldTime does not count yet.
    if (_pointerDownTimer > requireHoldTime) {
        onLongClick.Invoke();
        // Clears _pointerDown, so the event fires once per press, and zeroes the timer, so the
        // fill below is written as 0. Listeners run before this and still see the press and its
        // full time.
        Reset();
    }
    // A hold time of 0 or less would divide by nothing: the fill then shows full while held.
    SetFill(requireHoldTime > 0.0f ? _pointerDownTimer / requireHoldTime : (_pointerDown ? 1.0f : 0.0f));
}

} // namespace Vantor::UI
