#include "vantor/UI/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/routine/RoutineScheduler.h"

#include <utility>

namespace Vantor::UI {

void UIPanel::Awake() {
    engine::Handle<UIPanel> self(this);
    for (const auto& button : closeButtons) {
        if (engine::Button* b = button.Get())
            b->onClick.Subscribe([self] {
                if (UIPanel* panel = self.Get())
                    panel->OnClickClose();
            });
    }
    if (!animator)
        animator = GetComponent<engine::Animator>();
}

void UIPanel::OnDestroy() {
    _transition.Stop();
}

void UIPanel::Preload() {
    Close();
}

void UIPanel::Open(CloseCallback cbClose) {
    gameObject().SetActive(true);
    if (_isOnMoving)
        return;

    _isOnMoving = true;
    _cbClose = std::move(cbClose);
    _results.reset();

    engine::Animator* controller = animator.Get();
    if (!controller) {
        _isOnMoving = false;
        return;
    }
    controller->SetBool(openAnimation.name, true);
    ScheduleTransitionEnd(true);
}

void UIPanel::Close() {
    if (!isActiveAndEnabled() || _isOnMoving)
        return;

    _isOnMoving = true;
    // The callback runs before the animation, so the opener may open the next panel while this one still closes.
    // It may also destroy or reopen this panel, hence the handle.
    engine::Handle<UIPanel> self(this);
    if (_cbClose) {
        CloseCallback callback = _cbClose;
        callback(_results);
        if (!self)
            return;
    }

    engine::Animator* controller = animator.Get();
    if (!controller) {
        End();
        return;
    }
    controller->SetBool(openAnimation.name, false);
    ScheduleTransitionEnd(false);
}

void UIPanel::OnClickClose() {
    Close();
}

void UIPanel::Begin() {
    _isOnMoving = false;
}

void UIPanel::End() {
    gameObject().SetActive(false);
    _isOnMoving = false;
}

void UIPanel::ScheduleTransitionEnd(bool opening) {
    // A detached timer rather than one of the panel's routines: those end when the object is deactivated, which
    // would leave the panel moving for good and deaf to every later Open.
    engine::Handle<UIPanel> self(this);
    _transition = engine::RoutineScheduler::CallAfter(
        openAnimation.duration,
        [self, opening] {
            UIPanel* panel = self.Get();
            if (!panel)
                return;
            if (opening)
                panel->Begin();
            else
                panel->End();
        },
        nullptr);
}

} // namespace Vantor::UI
