#pragma once

#include "engine/events/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises `onClick` when the pointer goes down and up on it without dragging away, and `onPress` /
// `onRelease` as the pointer goes down on it and is let go. Nothing is raised while it is not interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;

    // A click from code: raises `onClick` when the button is active and interactable; returns whether it did.
    bool Click();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool _pressed = false;
};

} // namespace engine
