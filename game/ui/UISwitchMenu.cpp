/*
 * Folds a menu out and in, by position or by scale, with the switch image as the record of which
 * way it is. Awake binds the two functions of the authored mode, Start folds the menu in, and each
 * click goes through Switch to the opposite fold. A fold flips the image first, then either jumps
 * to its end state or leaves a running tween in _tweener.
 */
#include "game/ui/UISwitchMenu.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"

void UISwitchMenu::Awake() {
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([this] { OnClickDropdown(); });
    switch (mode) {
    case Mode::DropDown:
        _showMenu = [this](bool animation) { ShowDropdown(animation); };
        _hideMenu = [this](bool animation) { HideDropdown(animation); };
        break;
    case Mode::Scale:
        _showMenu = [this](bool animation) { ShowScale(animation); };
        _hideMenu = [this](bool animation) { HideScale(animation); };
        break;
    // Both functions stay empty in this mode, so ShowMenu and HideMenu do nothing.
    case Mode::None:
        engine::Log::Error("UISwitchMenu::Awake: a menu needs the mode DropDown or Scale");
        break;
    }
}

void UISwitchMenu::Start() {
    if (Vantor::UI::UISwitchImage* image = uiSwitchImage.Get())
        image->Initialize(false);
    // The flag is passed as the animation argument: true folds the menu in over switchTime, false
    // puts it away at once.
    HideMenu(showByDefault);
}

void UISwitchMenu::OnClickDropdown() {
    Switch();
}

void UISwitchMenu::Switch() {
    // Killed first, or the old tween would go on writing the same value as the new one.
    _tweener.Kill();
    if (IsSwitchOn())
        HideMenu(true);
    else
        ShowMenu(true);
}

// The image flips when a fold starts, so this tells where the menu is heading, not whether it has
// arrived. Without an image the menu counts as folded in.
bool UISwitchMenu::IsSwitchOn() const {
    const Vantor::UI::UISwitchImage* image = uiSwitchImage.Get();
    return image != nullptr && image->IsOn();
}

void UISwitchMenu::ShowDropdown(bool animation) {
    if (Vantor::UI::UISwitchImage* image = uiSwitchImage.Get())
        image->Switch(true);
    engine::RectTransform* rect = trSwitch.Get();
    if (rect == nullptr)
        return;
    if (!animation) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    _tweener = rect->DOAnchorPosY(0.0f, switchTime).SetEase(engine::Ease::InOutBack);
}

void UISwitchMenu::HideDropdown(bool animation) {
    if (Vantor::UI::UISwitchImage* image = uiSwitchImage.Get())
        image->Switch(false);
    engine::RectTransform* rect = trSwitch.Get();
    if (rect == nullptr)
        return;
    // Folded in means one full height above the open place: a menu 400 high moves between y 400
    // and y 0.
    const float height = rect->rect().height;
    if (!animation) {
        rect->SetAnchoredPosition({0.0f, height});
        return;
    }
    _tweener = rect->DOAnchorPosY(height, switchTime).SetEase(engine::Ease::InOutQuint);
}

void UISwitchMenu::ShowScale(bool animation) {
    if (Vantor::UI::UISwitchImage* image = uiSwitchImage.Get())
        image->Switch(true);
    engine::RectTransform* rect = trSwitch.Get();
    if (rect == nullptr)
        return;
    if (!animation) {
        rect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    _tweener = engine::TransformTweens::Scale(rect->transform(), engine::Vector3{1.0f, 1.0f, 1.0f}, switchTime)
                   .SetEase(engine::Ease::InOutBack);
}

// Mirrors ShowScale: the end state is scale 0 instead of 1, reached on a different ease.
void UISwitchMenu::HideScale(bool animation) {
    if (Vantor::UI::UISwitchImage* image = uiSwitchImage.Get())
        image->Switch(false);
    engine::RectTransform* rect = trSwitch.Get();
    if (rect == nullptr)
        return;
    if (!animation) {
        rect->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        return;
    }
    _tweener = engine::TransformTweens::Scale(rect->transform(), engine::Vector3{0.0f, 0.0f, 0.0f}, switchTime)
                   .SetEase(engine::Ease::InOutQuint);
}
