/*
 * Draws one linked store item and passes its tap to the purchase code of UIStoreScrollerCell,
 * using the id and purchasable flag that SetData stored last.
 */
#include "game/ui/store/UIStoreLinkScrollerCell.h"

#include "game/ui/store/UIStoreScrollerCell.h"

void UIStoreLinkScrollerCell::Awake() {
    if (engine::Button* button = btn.Get())
        _clickToken = button->onClick.Subscribe([this] { OnClick(); });
}

void UIStoreLinkScrollerCell::OnDestroy() {
    if (engine::Button* button = btn.Get())
        button->onClick.Unsubscribe(_clickToken);
}

void UIStoreLinkScrollerCell::SetData(const UIStoreLinkScrollerData& data) {
    id = data.productID;
    if (engine::Text* line = text.Get())
        line->SetText(data.localDescription.IsEmpty() ? std::string() : data.localDescription.GetLocalizedString());
    if (engine::Image* picture = image.Get())
        picture->SetSprite(data.image);
    // The flag is a snapshot of this draw; a later change reaches OnClick only after another
    // SetData.
    isPurchasable = UIStoreScrollerCell::DrawLock(id, {lockBlackImage});
}

void UIStoreLinkScrollerCell::OnClick() {
    UIStoreScrollerCell::Purchase(id, isPurchasable);
}
