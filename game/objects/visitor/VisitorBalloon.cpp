/*
 * Puts one sprite at a time on the balloon's button, and for a timed show arranges its own Hide.
 * ShowOrder and ShowEmotion set whether the button can be clicked, then share Show.
 */
#include "game/objects/visitor/VisitorBalloon.h"

#include "game/scenes/VisitMode.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void VisitorBalloon::ShowOrder(float showTime) {
    if (btn != nullptr)
        btn->SetEnabled(true);
    Show(_sprOrder, showTime);
}

void VisitorBalloon::ShowEmotion(EmotionalBalloon::Code code, float showTime) {
    if (btn != nullptr)
        btn->SetEnabled(false);
    Show(EmotionSprite(code), showTime);
}

void VisitorBalloon::Show(const std::string& sprite, float showTime) {
    // In visit mode this Hide also switches off the button that ShowOrder has just enabled.
    if (VisitMode::IsOn()) {
        Hide();
        return;
    }
    KillTween();
    SetButtonSprite(sprite);
    if (engine::Image* image = ButtonImage())
        image->SetEnabled(true);
    EnableAnimator(false);
    // A hide still pending from an earlier timed show would cut this one short.
    StopHideWait();
    StartShowTween([this, showTime] {
        if (!isActiveAndEnabled())
            return;
        EnableAnimator(true);
        if (showTime <= 0.0f)
            return;
        // The tween has already used TWEEN_TIME of the show time, so only the rest is waited.
        if (showTime > TWEEN_TIME)
            _hideWait = CallAfter(showTime - TWEEN_TIME, [this] { Hide(); });
        else
            Hide();
    });
}

void VisitorBalloon::Hide() {
    KillTween();
    StopHideWait();
    if (btn != nullptr)
        btn->SetEnabled(false);
    if (engine::Image* image = ButtonImage())
        image->SetEnabled(false);
    EnableAnimator(false);
}

bool VisitorBalloon::IsShowing() const {
    const engine::Image* image = ButtonImage();
    return isActiveAndEnabled() && image != nullptr && image->enabled();
}

void VisitorBalloon::StopHideWait() {
    StopRoutine(_hideWait);
}
