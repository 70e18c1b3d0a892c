/*
 * Turns a value and a maximum into a fill from 0 to 1 and shows it at once or through a per-frame
 * routine. SetGuage is the common path: it records the pair, stops a running animation, lets
 * HandleDisappear decide visibility, then writes the fill or starts the routine.
 */
#include "vantor/UI/UIGuage.h"

#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>

namespace Vantor::UI {

using Utility::UtilFunctions;

void UIGuage::Initialize(float maxValue, float value, const std::string& text) {
    SetGuage(maxValue, value, text, false);
}

void UIGuage::SetGuage(float maxValue, float value, const std::string& text, bool animation) {
    _lastMaxValue = maxValue;
    _lastValue = value;
    // Below 1 the bar is empty; a maximum of 0 gives a full bar.
    const float target = value < 1.0f ? 0.0f : std::min(std::max(value / maxValue, 0.0f), 1.0f);
    SetText(text);
    if (!animation) {
        StopAnimation();
        HandleDisappear(target);
        SetFill(target);
        return;
    }
    // A routine left running would keep pulling the fill towards its old target.
    StopAnimation();
    // Comes before StartRoutine because it may have to activate the object first; a hidden gauge
    // gets no routine.
    if (HandleDisappear(target))
        _animationRoutine = StartRoutine(AnimationRoutine(target));
}

void UIGuage::UpdateGuage(float maxValue, float value, const std::string& text) {
    if (maxValue > 0.0f)
        SetGuage(maxValue, value, text, useAnimation);
}

// Unlike SetGuage, this keeps values below 1: 0.5 of 10 gives 0.05 here and an empty bar there.
float UIGuage::GetFillValue(float maxValue, float value) {
    if (value <= 0.0f)
        return 0.0f;
    return std::clamp(value / maxValue, 0.0f, 1.0f);
}

void UIGuage::SetFill(float fill) {
    if (engine::Image* image = imgGuage.Get())
        image->SetFillAmount(fill);
}

float UIGuage::Fill() const {
    engine::Image* image = imgGuage.Get();
    return image ? image->fillAmount() : 0.0f;
}

void UIGuage::SetText(const std::string& text) {
    if (engine::Text* label = uiText.Get())
        label->SetText(text);
}

void UIGuage::Hide() {
    gameObject().SetActive(false);
}

bool UIGuage::HandleDisappear(float value) {
    const bool hideAtMin = disappearAtMinValue && UtilFunctions::EqualFloat(value, 0.0f);
    const bool hideAtMax = disappearAtMaxValue && UtilFunctions::EqualFloat(value, 1.0f);
    const bool visible = !hideAtMin && !hideAtMax;
    if (gameObject().activeSelf() != visible)
        gameObject().SetActive(visible);
    return visible;
}

void UIGuage::StopAnimation() {
    if (_animationRoutine.IsRunning())
        StopRoutine(_animationRoutine);
    _animationRoutine.Reset();
}

engine::Routine UIGuage::AnimationRoutine(float target) {
    float t = 0.0f;
    while (true) {
        engine::NextFrame next;
        co_await next;
        // The weight t grows with elapsed time and applies to the distance still left, so the fill
        // lands on the target once t reaches 1 at the latest. With 0.1 s frames, going from 0 to 1
        // gives 0.1, 0.28, 0.496.
        t += engine::Time::DeltaTime();
        const float fill = Fill();
        SetFill(fill + std::clamp(t, 0.0f, 1.0f) * (target - fill));
        // Without an image Fill() stays 0 and a target above 0 would never be reached, so the loop
        // ends here.
        if (!imgGuage || UtilFunctions::EqualFloat(Fill(), target)) {
            _animationRoutine.Reset();
            HandleDisappear(target);
            co_return;
        }
    }
}

} // namespace Vantor::UI
