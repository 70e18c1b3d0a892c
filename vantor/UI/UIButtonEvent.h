#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Button.h"

namespace Vantor::UI {

// A button that also tells when it is pressed and released.
class UIButtonEvent : public engine::Button {
public:
    engine::Event<> onPressed;
    engine::Event<> onReleased;

    bool IsButtonPressed() const { return _isButtonPressed; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    bool _isButtonPressed = false;
};

} // namespace Vantor::UI
