/*
 * Runs the base button's handling first, then updates the flag before raising the event, so
 * listeners already see the new IsButtonPressed.
 */
#include "vantor/UI/UIButtonEvent.h"

namespace Vantor::UI {

void UIButtonEvent::OnPointerDown(engine::PointerEventData& eventData) {
    engine::Button::OnPointerDown(eventData);
    _isButtonPressed = true;
    onPressed.Invoke();
}

void UIButtonEvent::OnPointerUp(engine::PointerEventData& eventData) {
    engine::Button::OnPointerUp(eventData);
    _isButtonPressed = false;
    onReleased.Invoke();
}

} // namespace Vantor::UI
