#include "game/ui/dialogue/UIDialogueButtonView.h"

#include "game/ui/tutorial/UITutorialTargets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

void UIDialogueButtonView::Awake() {
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([this] { OnButton(); });
}

void UIDialogueButtonView::LateUpdate() {
    // The control may move or hide while the step waits (its menu folds, the screen turns); one not found yet is
    // looked for again now and then, not every frame, as a path search walks the whole scene.
    if (target.empty())
        return;
    if (_target || ++_framesWithoutTarget >= RetryFrames) {
        _framesWithoutTarget = 0;
        PlaceOverTarget();
    }
}

void UIDialogueButtonView::Show(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbSkipDialog) {
    UIDialogueBaseView::Show(phase, std::move(cbEndPhase), std::move(cbSkipDialog));
    // Looked up afresh for every phase: the control may have been rebuilt or registered since.
    _target = nullptr;
    PlaceOverTarget();
}

void UIDialogueButtonView::OnClickButton() {
    NextOrEnd();
}

void UIDialogueButtonView::OnButton() {
    // The control first, so what it opens is there when the dialogue goes on.
    if (engine::Button* control = _target.Get())
        control->Click();
    OnClickButton();
}

void UIDialogueButtonView::PlaceOverTarget() {
    engine::Button* button = btn.Get();
    if (button == nullptr)
        return;
    engine::Button* control = _target ? _target.Get() : UITutorialTargets::Find(target);
    _target = control;
    auto* own = button->gameObject().GetComponent<engine::RectTransform>();
    engine::GameObject* parent = button->gameObject().Parent();
    auto* parentRect = parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
    auto* targetRect = control != nullptr ? control->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const bool shown =
        targetRect != nullptr && own != nullptr && parentRect != nullptr && control->gameObject().activeInHierarchy();
    if (!shown) {
        if (keepWithoutTarget) {
            if (!button->gameObject().activeSelf())
                button->gameObject().SetActive(true);
            return;
        }
        if (button->gameObject().activeSelf())
            button->gameObject().SetActive(false);
        return;
    }
    const auto corners = targetRect->GetScreenCorners();
    engine::Vector2 low, high;
    if (!parentRect->ScreenPointToLocalPoint(corners[0], low) || !parentRect->ScreenPointToLocalPoint(corners[2], high))
        return;
    own->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    own->SetPivot({0.5f, 0.5f});
    // The parent's pivot is its centre, so the local point is the offset from the centre anchor.
    own->SetAnchoredPosition({(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f});
    own->SetSizeDelta({std::abs(high.x - low.x), std::abs(high.y - low.y)});
    if (!button->gameObject().activeSelf())
        button->gameObject().SetActive(true);
}
