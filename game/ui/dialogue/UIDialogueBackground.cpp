#include "game/ui/dialogue/UIDialogueBackground.h"

#include "engine/core/GameObject.h"

void UIDialogueBackground::Awake() {
    if (UIClickArea* area = clickArea.Get())
        area->SetClickCallback([this] { OnClick(); });
}

void UIDialogueBackground::Show(const Dialogue::BackgroundData& data, Callback cbEnd) {
    _cbClick = data.clickable ? std::move(cbEnd) : nullptr;
    if (engine::Image* tinted = image.Get())
        tinted->SetColor(engine::Color{data.backGroundColor.r, data.backGroundColor.g, data.backGroundColor.b,
                                       data.backGroundColor.a});
    gameObject().SetActive(true);
}

void UIDialogueBackground::Hide() {
    _cbClick = nullptr;
    gameObject().SetActive(false);
}

void UIDialogueBackground::OnClick() {
    // A copy: the touch may end the phase, and the next phase replaces the callback while it runs.
    Callback callback = _cbClick;
    if (callback)
        callback();
}
