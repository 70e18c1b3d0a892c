/*
 * Runs the timed offer of an advert visitor. BeginOffer starts the animation, raises the balloon
 * and starts the wait; EndOffer stops that wait and lowers the balloon. Both work on
 * `_businessWait`, so one offer has to end before the next begins.
 */
#include "game/objects/visitor/AdvertVisitor.h"

#include "game/objects/BaseBalloon.h"

#include "engine/log/Log.h"
#include "vantor/Sound/MusicBox.h"

#include <string>
#include <utility>

void AdvertVisitor::BeginOffer(double seconds, std::function<void()> onTimeUp) {
    LogStep("Business_Enter");
    PlayAnimation(ANIM_BUSINESS);
    if (balloon != nullptr)
        balloon->Show();
    _businessWait = CallAfter(seconds, [this, onTimeUp = std::move(onTimeUp)] {
        // The wait ends here; forgetting it first keeps EndOffer from stopping the call that is still running.
        _businessWait.Reset();
        onTimeUp();
    });
}

void AdvertVisitor::EndOffer() {
    LogStep("Business_Exit");
    // After a tap the wait is still pending, and it must not call `onTimeUp` once the offer is
    // over.
    StopRoutine(_businessWait);
    if (balloon != nullptr)
        balloon->Hide();
}

void AdvertVisitor::PlayTouchSound() {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
}

void AdvertVisitor::LogStep(std::string_view step) const {
    engine::Log::Info(gameObject().Name() + "::" + std::string(step));
}
