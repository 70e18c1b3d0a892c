/*
 * Runs the effects of one tap in a fixed order; without a clip or a music box only the sound is
 * skipped.
 */
#include "game/ui/UIClickArea.h"

#include "vantor/Sound/MusicBox.h"

void UIClickArea::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (sfxToggle)
        if (Vantor::Sound::MusicBox* box = Vantor::Sound::MusicBox::Instance())
            box->PlaySFX(sfxToggle);
    clickEvent.Invoke();
    if (_cbClick)
        _cbClick();
}
