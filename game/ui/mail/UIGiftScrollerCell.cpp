/*
 * Fills one recycled row of the gift list and turns a tap on its button into a collection request.
 * SetData keeps a copy of the gift, so a tap concerns the one last put in the cell. The cell
 * grants nothing itself: it asks the controller to delete the message, at once or after an advert.
 */
#include "game/ui/mail/UIGiftScrollerCell.h"

#include "game/ui/mail/UIGiftScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/RewardedAdHandler.h"

#include "engine/ui/RichText.h"

using MailType = Vantor::Network::APIConnector::MailType;

void UIGiftScrollerCell::Awake() {
    if (engine::Button* button = btn.Get())
        _clickToken = button->onClick.Subscribe([this] { OnClickBtn(); });
}

void UIGiftScrollerCell::OnDestroy() {
    if (engine::Button* button = btn.Get())
        button->onClick.Unsubscribe(_clickToken);
}

void UIGiftScrollerCell::SetData(const UIGiftScrollerData& data) {
    _data = data;
    // An empty reward list is not single either, so it shows the bundle picture just as two or
    // more items do.
    const bool single = data.reward.size() == 1;
    if (UIManagedItem* item = reward.Get()) {
        item->gameObject().SetActive(single);
        if (single)
            item->SetItem(data.reward.front());
    }
    if (engine::GameObject* bundle = BundleImage.Get())
        bundle->SetActive(!single);
    // Mail texts come from other players and the operators: shown as they are, never as markup.
    if (engine::Text* text = description.Get())
        text->SetText("[" + engine::RichText::Escape(data.text) + "] ");
    if (engine::Text* text = expirate.Get())
        text->SetText(data.expirateDate);
}

void UIGiftScrollerCell::OnClickBtn() {
    // Copied so that the advert's callback needs nothing from the cell, which may have been
    // refilled with another gift by then.
    engine::Handle<UIGiftScrollerController> list = controller;
    const UIGiftScrollerData data = _data;
    switch (data.mailType) {
    case MailType::AdGift:
        if (RewardedAdHandler* ads = RewardedAdHandler::Instance())
            ads->TryShowRewardedAd(true, "", [list, data](bool success) {
                if (success)
                    if (UIGiftScrollerController* controller = list.Get())
                        controller->DeleteGiftMessage(data);
            });
        break;
    case MailType::AdBox:
        if (UIGiftScrollerController* controller = list.Get())
            controller->DeleteGiftMessage(data);
        break;
    case MailType::Notice:
        break;
    }
}
