/*
 * Draws one delivery order and carries out its actions: send it, take its reward or swap it for a
 * new one. SetInfoData binds a table row and draws it, and SetButtons maps the order's state to
 * the buttons. The row holds the fixed facts, while the state is read from the storage at the time
 * of need, since list cells are reused for other orders. Storage events redraw the buttons of the
 * matching cell, and OnUpdateDeliveryCells tells the popup that an order was sent or rewarded.
 * Renewal passes through a confirmation and an advert before it reaches DeliveryManager.
 */
#include "game/ui/delivery/UIDeliveryScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/staff/DeliveryStaff.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/UI/WidgetFactory.h"

#include <any>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

void UIDeliveryScrollerCell::Awake() {
    engine::Handle<UIDeliveryScrollerCell> self(this);
    if (engine::Button* button = _Btn.Get())
        button->onClick.Subscribe([self] {
            // The row and the state are read at the click, not when subscribing, because the cell
            // may show another order by then. A cell without a row ignores the click.
            if (self && self->tbUnit)
                self->OnClickDeliveryBtn(self->tbUnit->category, self->tbUnit->id, self->StoredState());
        });
    if (engine::Button* refresh = _refreshBtn.Get())
        refresh->onClick.Subscribe([self] {
            if (self)
                self->OnClickRefresh();
        });
    BindWhileEnabled(DeliveryOrderStorage::OnUpdateDelivery,
                     [this](DeliveryOrder::Category category, std::int32_t orderID, std::int32_t staffID,
                            DeliveryOrder::State state) { OnUpdateDelivery(category, orderID, staffID, state); });
}

// Returns None when there is no data, no row or no stored order. A click in that state does
// nothing, and SetButtons logs it as wrong.
DeliveryOrder::State UIDeliveryScrollerCell::StoredState() const {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || !tbUnit)
        return DeliveryOrder::State::None;
    const DeliveryOrderStorage::OrderData* order =
        data->Storages()->DeliveryOrder().GetOrder(tbUnit->category, tbUnit->id);
    return order != nullptr ? order->state : DeliveryOrder::State::None;
}

// Also called again for the same row to redraw it after a delivery starts. A null row unbinds the
// cell and leaves its widgets as they were, so clicks are ignored from then on.
void UIDeliveryScrollerCell::SetInfoData(const std::shared_ptr<DeliveryOrderTableUnit>& row) {
    // Set before anything is drawn: StoredState and SetButtons at the end both read it.
    tbUnit = row;
    AppDataManager* data = AppDataManager::Instance();
    if (!tbUnit || data == nullptr)
        return;
    const TableContainer& tables = *data->Tables();
    if (engine::Image* customer = _customerIcon.Get()) {
        const auto visitor = tables.Visitor().GetUnit(tbUnit->ordererID);
        customer->SetSprite(visitor ? visitor->icon : std::string());
    }
    const auto consumable = tables.Consumables().GetUnit(tbUnit->orderedItem.id);
    if (engine::Image* icon = _icon.Get())
        icon->SetSprite(consumable ? consumable->icon : std::string());
    // A missing table row still writes the text, so a reused cell does not keep the name of its
    // previous order.
    if (engine::Text* name = _name.Get())
        name->SetText(consumable ? consumable->localName.GetLocalizedString() : std::string());
    // The required time is divided by 60 and labelled in minutes: 300 shows as 5.
    if (engine::Text* time = _time.Get())
        time->SetText(engine::Format("{0}:{1}", _timeLocalizationData.GetLocalizedString(), tbUnit->requiredTime / 60) +
                      tables.LocalData().Minute());
    if (UIManagedItem* reward = _reward.Get())
        reward->SetItem(tbUnit->reward);
    SetButtons(StoredState());
}

// One button serves three states, so each branch sets its interactable flag anew instead of
// relying on the previous state.
void UIDeliveryScrollerCell::SetButtons(DeliveryOrder::State state) {
    engine::Text* amount = _amount.Get();
    if (amount != nullptr)
        amount->gameObject().SetActive(state != DeliveryOrder::State::Rewardable);
    engine::Button* button = _Btn.Get();
    engine::Button* refresh = _refreshBtn.Get();
    engine::Text* label = _BtnText.Get();
    switch (state) {
    case DeliveryOrder::State::Deliverable: {
        AppDataManager* data = AppDataManager::Instance();
        // Compares the amount held with the amount asked. Holding 3 of 5 shows a red 3 and
        // disables the button; holding 5 of 5 shows a green 5 and enables it.
        const std::int64_t owned =
            data != nullptr && tbUnit ? data->Storages()->Consumables().GetAmount(tbUnit->orderedItem.id) : 0;
        const std::int64_t required = tbUnit ? tbUnit->orderedItem.amount : 0;
        if (amount != nullptr)
            amount->SetText(engine::Format(
                owned < required ? "<color=red>{0}</color> / {1}" : "<color=green>{0}</color> / {1}", owned, required));
        if (refresh != nullptr)
            refresh->gameObject().SetActive(true);
        if (button != nullptr)
            button->SetInteractable(owned >= required);
        if (label != nullptr)
            label->SetText(_ableLocalizationData.GetLocalizedString());
        break;
    }
    // The order is out, so it can be neither sent again nor renewed. The button stays visible as a
    // status label.
    case DeliveryOrder::State::OnDelivery:
        if (refresh != nullptr)
            refresh->gameObject().SetActive(false);
        if (button != nullptr)
            button->SetInteractable(false);
        if (label != nullptr)
            label->SetText(_onLocalizationData.GetLocalizedString());
        break;
    // The button was disabled during the delivery and has to be enabled again here, or the reward
    // could not be taken.
    case DeliveryOrder::State::Rewardable:
        if (refresh != nullptr)
            refresh->gameObject().SetActive(false);
        if (button != nullptr)
            button->SetInteractable(true);
        if (label != nullptr)
            label->SetText(_waitRewardLocalizationData.GetLocalizedString());
        break;
    // A finished order offers no action.
    case DeliveryOrder::State::Rewarded:
        if (refresh != nullptr)
            refresh->gameObject().SetActive(false);
        if (button != nullptr)
            button->SetInteractable(false);
        break;
    // None ends up here as well. The state is logged and the buttons keep their last look.
    default:
        engine::Log::Error(engine::Format("{0} is wrong Delivery State", static_cast<int>(state)));
        break;
    }
}

// The event reaches every bound cell, so each one picks out its own order by id. The state comes
// from the event and needs no second look into the storage.
void UIDeliveryScrollerCell::OnUpdateDelivery(DeliveryOrder::Category, int orderID, int, DeliveryOrder::State state) {
    if (tbUnit && tbUnit->id == orderID)
        SetButtons(state);
}

// Other states do nothing, so a click on an order that is out or already rewarded has no effect.
void UIDeliveryScrollerCell::OnClickDeliveryBtn(DeliveryOrder::Category category, int orderID,
                                                DeliveryOrder::State state) {
    if (state == DeliveryOrder::State::Rewardable)
        TakeReward(category, orderID);
    else if (state == DeliveryOrder::State::Deliverable)
        StartDelivery(category, orderID);
}

// DeliveryManager decides whether the reward is given. Only after that does the cell show it,
// release the staff member and tell the popup.
void UIDeliveryScrollerCell::TakeReward(DeliveryOrder::Category category, int orderID) {
    DeliveryManager* deliveries = DeliveryManager::Instance();
    AppDataManager* data = AppDataManager::Instance();
    if (deliveries == nullptr || data == nullptr)
        return;
    const std::optional<Managed::Item> reward = deliveries->TakeDeliveryRewards(category, orderID);
    // A refused reward leaves the order waiting with its staff member, so nothing else changes.
    if (!reward)
        return;
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenRewardPopup({*reward}, nullptr);
    // Finds who carried the order: the stored staff ID leads to a staff code, and the code to the
    // object in the scene. The lookup comes after the reward is taken, so the order must still
    // hold its staff ID at that point.
    if (const DeliveryOrderStorage::OrderData* order = data->Storages()->DeliveryOrder().GetOrder(category, orderID))
        if (LoadedObjectManager* objects = LoadedObjectManager::Instance())
            if (auto* staff = dynamic_cast<DeliveryStaff*>(
                    objects->GetStaff(data->Tables()->Staff().GetStaffCode(order->staffID)))) {
                // Makes the member available for the next order. If the object is absent or of
                // another type, the cast gives null and this step is skipped, but the reward
                // stands.
                staff->SetWorkable(true);
                staff->SetBalloon();
            }
    // The popup counts its open orders again, which matters when this was the last one.
    OnUpdateDeliveryCells.Invoke();
}

// Checks first, spends second and sends last, so each early return before the spending leaves the
// player's stock untouched.
void UIDeliveryScrollerCell::StartDelivery(DeliveryOrder::Category category, int orderID) {
    DeliveryManager* deliveries = DeliveryManager::Instance();
    AppDataManager* data = AppDataManager::Instance();
    PlayUIManager* hub = PlayUIManager::Instance();
    if (deliveries == nullptr || data == nullptr || !tbUnit)
        return;
    // A free staff member and the bouquets are checked before anything is spent.
    if (deliveries->GetWorkableStaffCode(category) == Staff::Code::None) {
        // The player is told why nothing was sent. A shortage of bouquets returns silently
        // instead, since the button is already disabled for it.
        if (hub != nullptr)
            hub->OpenNotification(_noStaffLocalizationData.GetLocalizedString(), "", "", nullptr);
        return;
    }
    ConsumablesStorage& consumables = data->Storages()->Consumables();
    const Managed::Item& ordered = tbUnit->orderedItem;
    if (!consumables.HasAmount(ordered.id, ordered.amount))
        return;
    // The first part of the result tells whether the amount was really taken. Without it an order
    // could go out unpaid.
    if (!consumables.Decrease(ordered.id, ordered.amount, Managed::ConsumeWhere::DeliveryOrder).first)
        return;
    // The bouquets are already spent here. With 10 held and 4 asked, the stock is 6 at this point,
    // and a refusal brings it back to 10.
    if (!deliveries->TryStartDelivery(category, orderID)) {
        // The order did not go out: the bouquets are the player's again.
        consumables.GiveBack(ordered.id, ordered.amount);
        // Saves the returned amount along with the rest of the player data.
        data->Save(false);
        if (hub != nullptr)
            hub->OpenNotification(_noStaffLocalizationData.GetLocalizedString(), "", "", nullptr);
        return;
    }
    // A full redraw, since both the state and the amount held have changed. It assigns tbUnit to
    // itself, which leaves the pointer as it is.
    SetInfoData(tbUnit);
    OnUpdateDeliveryCells.Invoke();
}

// Two answers are needed before the order changes: the confirmation and then the advert's success.
// Either one missing leaves the order as it was.
void UIDeliveryScrollerCell::OnClickRefresh() {
    DeliveryManager* deliveries = DeliveryManager::Instance();
    PlayUIManager* hub = PlayUIManager::Instance();
    AppDataManager* data = AppDataManager::Instance();
    if (deliveries == nullptr || hub == nullptr || data == nullptr || !tbUnit)
        return;
    // Checked before the advert is offered, so the player does not watch one with no order to
    // renew to.
    if (!deliveries->HasRenewalOrder(tbUnit->category)) {
        hub->OpenNotification(_localNoMoreOrder.GetLocalizedString(), "", "", nullptr);
        return;
    }
    // Copied into the callbacks by value. By the time the advert ends the cell may be gone or show
    // another order, so neither callback touches it, and the managers are fetched again when
    // needed.
    const DeliveryOrder::Category category = tbUnit->category;
    const int orderID = tbUnit->id;
    hub->OpenConfirm(data->Tables()->LocalData().AdShowDefault(), "", "", "",
                     [category, orderID](const std::any& results) {
                         // A result of another type, or none, counts as a refusal, the same as an
                         // answer without confirmation.
                         const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                         if (answer == nullptr || !answer->isConfirm)
                             return;
                         RewardedAdHandler* ads = RewardedAdHandler::Instance();
                         if (ads == nullptr)
                             return;
                         // The renewal waits for the advert's own callback; showing it is not
                         // enough.
                         ads->TryShowSkipableRewardedAd(false, "", [category, orderID](bool success) {
                             if (!success)
                                 return;
                             if (DeliveryManager* manager = DeliveryManager::Instance())
                                 manager->RenewalOrder(category, orderID);
                             // Saved right after the renewal, so the new order and the watched
                             // advert are not lost together.
                             if (AppDataManager* appData = AppDataManager::Instance())
                                 appData->Save(false);
                         });
                     });
}

// Lays out the template for the given size. Pictures and texts are placed from the left edge, the
// reward and both buttons from the right edge, so a wider cell grows in the middle.
UIDeliveryScrollerCell* UIDeliveryScrollerCell::Build(engine::GameObject& parent, float width, float height) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateCentred("DeliveryCell", &parent, {width, height});
    WidgetFactory::AddImage(*root, style.colors.card);
    // Positions are relative to the centre of the cell, so the left edge of an 880 wide cell is at
    // -440 and the customer picture is centred at -340.
    const float left = -width * 0.5f;
    // White leaves the sprite's own colours unchanged. Raycasts are off so that the pictures do
    // not take the pointer from the buttons.
    const auto image = [&](const char* name, engine::Vector2 size, engine::Vector2 at) {
        engine::GameObject* object = WidgetFactory::CreateCentred(name, root, size, at);
        engine::Image* picture = WidgetFactory::AddImage(*object, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        picture->SetPreserveAspect(true);
        picture->SetRaycastTarget(false);
        return picture;
    };
    const auto text = [&](const char* name, engine::Vector2 size, engine::Vector2 at, int fontSize) {
        engine::GameObject* object = WidgetFactory::CreateCentred(name, root, size, at);
        engine::Text* label =
            WidgetFactory::AddText(*object, fontSize, engine::TextAnchor::MiddleLeft, style.colors.ink);
        return label;
    };
    auto* cell = root->AddComponent<UIDeliveryScrollerCell>();
    cell->_customerIcon = image("Customer", {150.0f, 150.0f}, {left + 100.0f, 20.0f});
    cell->_icon = image("Icon", {96.0f, 96.0f}, {left + 250.0f, 40.0f});
    cell->_name = text("Name", {300.0f, 60.0f}, {left + 460.0f, 70.0f}, style.textSizes.body);
    cell->_amount = text("Amount", {300.0f, 60.0f}, {left + 460.0f, 10.0f}, style.textSizes.body);
    cell->_time = text("Time", {420.0f, 56.0f}, {left + 380.0f, -70.0f}, style.textSizes.small);
    cell->_reward = UIPanelKit::CreateItem(root, "Reward", {200.0f, 80.0f}, {width * 0.5f - 150.0f, 70.0f},
                                           UIPanelKit::ItemLayout::Inline);
    // CreateButton hands the button's label back through this pointer. It is kept in _BtnText
    // because SetButtons rewrites it with the state, while the label of the renewal button stays
    // fixed.
    engine::Text* label = nullptr;
    cell->_Btn = UIPanelKit::CreateButton(root, "Button", {240.0f, 100.0f}, {width * 0.5f - 150.0f, -50.0f},
                                          UIText("Delivery/Deliver"), UIPanelKit::ButtonKind::Main, &label);
    cell->_BtnText = label;
    // Centred 210 to the left of the main button. Their half widths are 75 and 120, which leaves
    // 15 between them.
    cell->_refreshBtn = UIPanelKit::CreateButton(root, "Renew", {150.0f, 100.0f}, {width * 0.5f - 360.0f, -50.0f},
                                                 UIText("Delivery/Renew"), UIPanelKit::ButtonKind::Second);
    // Stored as localization data, not as finished strings, so each text is resolved when it is
    // shown.
    cell->_timeLocalizationData = UIText("Delivery/Time");
    cell->_ableLocalizationData = UIText("Delivery/Deliver");
    cell->_onLocalizationData = UIText("Delivery/OnDelivery");
    cell->_waitRewardLocalizationData = UIText("Delivery/TakeReward");
    cell->_noStaffLocalizationData = UIText("Delivery/NoStaff");
    cell->_localNoMoreOrder = UIText("Delivery/NoMoreOrder");
    return cell;
}
