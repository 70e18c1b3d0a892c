/*
 * Makes a managed item clickable. The button's click is passed on as this widget's own onClick,
 * carrying the item shown. The interactable state is applied to the button and also as a tint over
 * the icon, name and amount.
 */
#include "game/ui/UIManagedItemButton.h"

void UIManagedItemButton::Awake() {
    UIManagedItem::Awake();
    if (engine::Button* button = btn.Get()) {
        // Remembers the button subscribed to, so OnDestroy unsubscribes from that one even if btn
        // points elsewhere by then.
        _clickSource = button;
        _clickToken = button->onClick.Subscribe([this] { OnClick(); });
    }
}

void UIManagedItemButton::OnEnable() {
    UIManagedItem::OnEnable();
    // Applies the button's present state again, so the tint matches it each time the widget is
    // enabled.
    SetInteractable(Interactable());
}

void UIManagedItemButton::OnDestroy() {
    UIManagedItem::OnDestroy();
    if (engine::Button* button = _clickSource.Get(); button && _clickToken)
        button->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
}

bool UIManagedItemButton::Interactable() const {
    const engine::Button* button = btn.Get();
    return button != nullptr && button->interactable();
}

void UIManagedItemButton::SetInteractable(bool interactable) {
    engine::Button* button = btn.Get();
    if (button == nullptr)
        return;
    button->SetInteractable(interactable);
    const engine::ColorBlock& colors = button->colors();
    // Uses the button's own colours and fade time, so the item's graphics change along with it.
    CrossFadeColor(interactable ? colors.normalColor : colors.disabledColor, colors.fadeDuration);
}

void UIManagedItemButton::OnClick() {
    // A click before an item is set is dropped, so listeners never receive an item with code None.
    if (HasItem())
        onClick.Invoke(item);
}
