#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable())
        return;
    _pressed = true;
    onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    // A press that was taken is always let go, even if the button became non-interactable in between.
    if (!_pressed)
        return;
    _pressed = false;
    onRelease.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

} // namespace engine
