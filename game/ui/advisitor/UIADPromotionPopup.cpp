/*
 * Chooses in Open how the call will be paid, draws that offer in SetUI, and turns yes and no into
 * a payment, another offer or a close. The amounts held are read once per opening into
 * `_ticketData` and `_passData`, while `_confirmContent` selects which of them is shown and what
 * the buttons mean. Turning down the promotion ticket can lead to the skip-advert ticket without
 * closing, so SetUI may run twice in one opening. A ticket calls the visitors at once; an advert
 * does so from its callback.
 */
#include "game/ui/advisitor/UIADPromotionPopup.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/tables/ConsumablesTableUnit.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/advisitor/UIAdVisitorCalls.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace {

void SaveNow() {
    if (AppDataManager* data = AppDataManager::Instance())
        data->Save(false);
}

} // namespace

void UIADPromotionPopup::Awake() {
    UIPanel::Awake();
    engine::Handle<UIADPromotionPopup> self(this);
    if (engine::Button* no = btnNo.Get())
        no->onClick.Subscribe([self] {
            if (UIADPromotionPopup* popup = self.Get())
                popup->OnClickNoBtn();
        });
    if (engine::Button* yes = btnYes.Get()) {
        yes->onClick.Subscribe([self] {
            if (UIADPromotionPopup* popup = self.Get())
                popup->OnClickYesBtn();
        });
        // The authored position is remembered here, before PlaceYes can move the button, so that
        // it can be restored later.
        if (const auto* rect = yes->gameObject().GetComponent<engine::RectTransform>())
            _yesPosition = rect->anchoredPosition();
    }
}

// Only x changes: a button authored at (120, -80) goes to (0, -80) when alone and back to (120,
// -80) beside the other. Without a RectTransform nothing moves.
void UIADPromotionPopup::PlaceYes(bool alone) {
    engine::Button* yes = btnYes.Get();
    auto* rect = yes != nullptr ? yes->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect != nullptr)
        rect->SetAnchoredPosition(alone ? engine::Vector2{0.0f, _yesPosition.y} : _yesPosition);
}

void UIADPromotionPopup::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // Cleared first, so that without a data manager the amounts of an earlier opening cannot offer
    // a ticket.
    _passData = {};
    _ticketData = {};
    if (AppDataManager* data = AppDataManager::Instance()) {
        _passData = data->GetConsumablesData(Managed::ConsumablesCode::SkipAds);
        _ticketData = data->GetConsumablesData(Managed::ConsumablesCode::AdPromotionalTicket);
    }
    // Both the row and a positive amount are needed. With one ticket of each kind the promotion
    // ticket is offered; with 0 promotion tickets and 2 skip-advert tickets the choice is Pass;
    // with neither it is the advert.
    if (_ticketData.first != nullptr && _ticketData.second > 0)
        _confirmContent = ConfirmContent::PromotionTicket;
    else if (_passData.first != nullptr && _passData.second > 0)
        _confirmContent = ConfirmContent::Pass;
    else
        _confirmContent = ConfirmContent::ADPromote;
    SetUI();
}

// Every state but PromotionTicket gives the skip-advert data, so the result has meaning only in
// the two ticket states. It refers to a member, which the next Open overwrites.
const UIADPromotionPopup::ConsumablesData& UIADPromotionPopup::ShownData() const {
    return _confirmContent == ConfirmContent::PromotionTicket ? _ticketData : _passData;
}

void UIADPromotionPopup::SetUI() {
    engine::GameObject* item = goItemCard.Get();
    // Without a card, the ticket widget's own object is shown and hidden instead.
    if (item == nullptr && managedItem.Get() != nullptr)
        item = &managedItem.Get()->gameObject();
    engine::GameObject* no = btnNo.Get() != nullptr ? &btnNo.Get()->gameObject() : nullptr;
    auto write = [](const engine::Handle<engine::Text>& text, const std::string& value) {
        if (engine::Text* label = text.Get())
            label->SetText(value);
    };
    switch (_confirmContent) {
    case ConfirmContent::ADPromote:
        if (item != nullptr)
            item->SetActive(false);
        write(confirmText, engine::Format(localPopup.GetLocalizedString(), UIAdVisitorCalls::NumAdsCall()));
        if (no != nullptr)
            no->SetActive(false);
        // Alone, the watch button takes the middle.
        PlaceYes(true);
        write(yesBtnText, localWatch.GetLocalizedString());
        write(noBtnText, localNo.GetLocalizedString());
        break;
    case ConfirmContent::PromotionTicket:
    case ConfirmContent::Pass: {
        const ConsumablesData& shown = ShownData();
        if (item != nullptr)
            item->SetActive(true);
        if (UIManagedItem* widget = managedItem.Get(); widget != nullptr && shown.first != nullptr)
            widget->SetItem(shown.first->code, shown.first->id, shown.second);
        const std::string name = shown.first != nullptr ? shown.first->localName.GetLocalizedString() : std::string();
        write(confirmText, engine::Format(localUseItem.GetLocalizedString(), name));
        if (no != nullptr)
            no->SetActive(true);
        // Undoes the centring that an advert offer in an earlier opening may have left.
        PlaceYes(false);
        write(yesBtnText, localYes.GetLocalizedString());
        write(noBtnText, localJustWatch.GetLocalizedString());
        break;
    }
    case ConfirmContent::None:
        Close();
        break;
    }
}

bool UIADPromotionPopup::IsAnswerable() const {
    // A press while the popup opens or closes would pay a second time.
    return isActiveAndEnabled() && !IsOnMoving();
}

void UIADPromotionPopup::OnClickYesBtn() {
    if (!IsAnswerable())
        return;
    switch (_confirmContent) {
    case ConfirmContent::ADPromote:
        CallVisitorWatchAD();
        break;
    case ConfirmContent::PromotionTicket:
    case ConfirmContent::Pass:
        if (const ConsumablesData& shown = ShownData(); shown.first != nullptr)
            CallVisitorUseItem(*shown.first);
        else
            Close();
        break;
    case ConfirmContent::None:
        Close();
        break;
    }
}

void UIADPromotionPopup::OnClickNoBtn() {
    if (!IsAnswerable())
        return;
    switch (_confirmContent) {
    // While a ticket is on offer, no means "just watch" and not a refusal, so it leads to the
    // advert.
    case ConfirmContent::Pass:
        CallVisitorWatchAD();
        break;
    case ConfirmContent::PromotionTicket:
        // The next way to pay is offered before the advert.
        if (_passData.first != nullptr && _passData.second > 0) {
            // Only the offer changes here and nothing is spent. Holding 1 promotion ticket and 3
            // skip-advert tickets, the first no shows the 3, and a second no starts the advert.
            _confirmContent = ConfirmContent::Pass;
            SetUI();
        } else {
            CallVisitorWatchAD();
        }
        break;
    case ConfirmContent::ADPromote:
        Close();
        break;
    case ConfirmContent::None:
        break;
    }
}

// The callback captures nothing from the popup, which is asked to close right after the advert is
// requested. The number of visitors is read when the callback runs.
void UIADPromotionPopup::CallVisitorWatchAD() {
    // Straight to the publisher's video: turning down the skip-advert ticket leads here, so no ticket is spent.
    RewardedAdHandler::ShowAdvert([] {
        UIAdVisitorCalls::CallAsManyAsFit(UIAdVisitorCalls::NumAdsCall());
        SaveNow();
        QuestManager::ShowRewardedAd();
    });
    Close();
}

void UIADPromotionPopup::CallVisitorUseItem(const ConsumablesTableUnit& itemTableUnit) {
    const bool isPass = itemTableUnit.consumablesCode == Managed::ConsumablesCode::SkipAds;
    AppDataManager* data = AppDataManager::Instance();
    // The ticket is spent before anyone is called, so a failed payment brings no visitors: it is
    // logged and the popup closes. One ticket pays for the whole crowd.
    if (data == nullptr ||
        !data->ConsumeManagedItem(itemTableUnit.code, itemTableUnit.id, 1, Managed::ConsumeWhere::CallVisitor)) {
        engine::Log::Error(engine::Format("{0}::{1}: the ticket {2} could not be spent", ClassName,
                                          "CallVisitorUseItem", itemTableUnit.id));
        Close();
        return;
    }
    // A skip-advert ticket stands for a watched advert, and the advert quests count it.
    if (isPass)
        QuestManager::ShowRewardedAd();
    UIAdVisitorCalls::CallAsManyAsFit(UIAdVisitorCalls::NumAdsCall());
    // Saved after both the spending and the call, so one save covers the two.
    SaveNow();
    Close();
}
