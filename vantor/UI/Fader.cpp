/*
 * Runs the overlay's fades as one tween on the canvas group's alpha. FadeIn and FadeOut differ in
 * their end values and both go through Fade, which enables the image, drops the running tween and
 * starts another. On completion the overlay is hidden before the caller is told.
 */
#include "vantor/UI/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"

#include <utility>

namespace Vantor::UI {

namespace {

void RegisterReset(engine::Handle<Fader>& instance) {
    // The lambda may keep this reference because the handle passed in is the class's static
    // member, which outlives every fader.
    static const int resetId = engine::ProcessReset::Register([&instance] { instance.Reset(); });
    static_cast<void>(resetId);
}

} // namespace

Fader* Fader::Instance() {
    return _instance.Get();
}

void Fader::Awake() {
    RegisterReset(_instance);
    Fader* current = _instance.Get();
    if (current && current != this && current->IsAlive()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void Fader::Show(float alpha) {
    if (engine::Image* image = imgFade.Get())
        image->SetEnabled(true);
    SetAlpha(alpha);
}

void Fader::Hide() {
    // Disables the image and leaves the group's alpha as it is; Show sets both.
    if (engine::Image* image = imgFade.Get())
        image->SetEnabled(false);
}

void Fader::SetColor(engine::Color color) {
    if (engine::Image* image = imgFade.Get())
        image->SetColor(color);
}

void Fader::FadeIn(float duration, std::function<void()> cbFinish) {
    // With the default values the alpha runs from 1 to 0, uncovering what lies behind.
    Fade(FADE_OUT_VALUE, FADE_IN_VALUE, duration, std::move(cbFinish));
}

void Fader::FadeOut(float duration, std::function<void()> cbFinish) {
    Fade(FADE_IN_VALUE, FADE_OUT_VALUE, duration, std::move(cbFinish));
}

void Fader::Fade(float from, float to, float duration, std::function<void()> cbFinish) {
    if (engine::Image* image = imgFade.Get())
        image->SetEnabled(true);
    // Killed without completing, so the replaced fade neither hides the overlay nor calls its
    // callback.
    _tweener.Kill(false);

    // The tween's lambdas hold a handle instead of `this`, so they can check whether the fader
    // still exists when they run.
    engine::Handle<Fader> self(this);
    _tweener = engine::Tween::To([self] { return self ? self->Alpha() : 0.0f; },
                                 [self](float alpha) {
                                     if (self)
                                         self->SetAlpha(alpha);
                                 },
                                 to, duration)
                   .From(from)
                   .SetTarget(this)
                   .OnComplete([self, cbFinish = std::move(cbFinish)] {
                       // Hiding comes first so that a callback calling Show(1) has the last word;
                       // in the other order its cover would be switched off again. The callback
                       // may be empty and does not depend on the fader still being there.
                       if (Fader* fader = self.Get())
                           fader->Hide();
                       if (cbFinish)
                           cbFinish();
                   });
}

float Fader::Alpha() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group ? group->alpha() : 0.0f;
}

void Fader::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(alpha);
}

} // namespace Vantor::UI
