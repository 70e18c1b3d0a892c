/*
 * Opens the panel through its base class, then fills the picture and sentence, skipping an absent
 * widget.
 */
#include "game/ui/reward/UIAcquisitionNotification.h"

void UIAcquisitionNotification::Open(const std::string& sprite, const std::string& comment, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    if (engine::Image* picture = image.Get())
        picture->SetSprite(sprite);
    if (engine::Text* text = txtComment.Get())
        text->SetText(comment);
}
