/*
 * Shows one authored set of objects, then hides the other, so an object in both lists ends up
 * hidden.
 */
#include "game/ui/tutorial/TutorialUIButton.h"

void TutorialUIButton::ButtonReaction() {
    for (const auto& object : objectToActiveTrue)
        if (engine::GameObject* shown = object.Get())
            shown->SetActive(true);
    for (const auto& object : objectToActiveFalse)
        if (engine::GameObject* hidden = object.Get())
            hidden->SetActive(false);
}
