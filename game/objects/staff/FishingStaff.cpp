#include "game/objects/staff/FishingStaff.h"

#include "game/objects/BaseBalloon.h"
#include "game/scenes/IPlayUIManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "vantor/UI/UIConfirmPanel.h"

void FishingStaff::Spawn() {
    // The balloon is ready before the first state, which may already be the wait for an angler.
    if (balloon != nullptr) {
        balloon->Initialize([this] { OnClickBalloon(); });
        balloon->Hide();
    }
    StandingStaff::Spawn();
    if (trFocusCamera != nullptr)
        _focusCameraSettings.position = trFocusCamera->Position();
    _focusCameraSettings.depth = focusSize;
}

void FishingStaff::WaitingInWorkTime_Enter() {
    PlayAnimation(ANIM_WORK);
    EnableTouchColliders(true);
    if (balloon != nullptr) {
        balloon->SetButtonSprite(BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Waiting));
        balloon->Show();
    }
}

void FishingStaff::WaitingInWorkTime_Exit() {
    if (balloon != nullptr)
        balloon->Hide();
    StopAnimation(ANIM_WORK);
    EnableTouchColliders(false);
}

void FishingStaff::OnClickBalloon() {
    if (CurrentState() != State::WaitingInWorkTime)
        return;
    PlayEffect(FXSET_TOUCH, Point());
    SetState(State::Work);
}

bool FishingStaff::IsNoticeResult(const std::any& results) {
    return results.type() == typeid(Vantor::UI::UIConfirmPanel::Results);
}

void FishingStaff::Work_Enter() {
    engine::Log::Info(engine::Format("{0}::Work_Enter", Name()));
    PlayAnimation(ANIM_WORK);
    // In this edition the entry shows the not-ready notice; once it closes the member goes back to work instead of
    // staying untouchable until the next load. A fishing popup's own result is left to that popup.
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenFishingPopup(this, [self = engine::Handle<FishingStaff>(this)](const std::any& results) {
            if (FishingStaff* staff = self.Get(); staff != nullptr && IsNoticeResult(results))
                staff->ExitFishing();
        });
}

void FishingStaff::ExitFishing() {
    StopAnimation(ANIM_SPECIAL);
    SetState(IsBreakTime() ? State::Idle : State::WaitingInWorkTime);
}

void FishingStaff::EnableTouchColliders(bool enable) {
    if (touchCollider != nullptr)
        touchCollider->SetEnabled(enable);
}
