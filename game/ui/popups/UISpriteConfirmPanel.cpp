/*
 * Opens the base confirm box, then fills in the picture, number and name and arranges the buttons
 * for one or two choices.
 */
#include "game/ui/popups/UISpriteConfirmPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UISpriteConfirmPanel::Open(const std::string& sprite, std::int64_t numberInSprite, const std::string& spriteName,
                                const std::string& notification, const std::string& strConfirm,
                                const std::string& strCancel, CloseCallback cbClose) {
    // Goes first, so the button layout below has the last word over anything the base does.
    UIConfirmPanel::Open(notification, "", strConfirm, strCancel, std::move(cbClose));
    if (engine::Image* picture = image.Get())
        picture->SetSprite(sprite);
    if (engine::Text* number = txtNumberInSprite.Get())
        number->SetText(numberInSprite >= 1 ? std::to_string(numberInSprite) : std::string());
    if (engine::Text* name = txtSpriteName.Get())
        name->SetText(spriteName);

    const bool withCancel = !strCancel.empty();
    if (engine::Button* cancel = btnCancel.Get())
        cancel->gameObject().SetActive(withCancel);
    // Set on each opening in both directions, because an earlier box without a cancel button may
    // have left OK at x 0. The y is kept.
    if (engine::Button* ok = btnOK.Get()) {
        auto& rect = engine::RectTransform::Ensure(ok->gameObject());
        rect.SetAnchoredPosition({withCancel ? okBesideCancelX : 0.0f, rect.anchoredPosition().y});
    }
}
