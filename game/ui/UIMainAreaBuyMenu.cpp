/*
 * Offers the area the player is looking at for sale while it is still closed. Each area update
 * either hides the menu or fills in the name, the unmet conditions and the price. A click on the
 * price button is then checked against the conditions and the funds before Purchase pays, opens
 * the area, saves and hides the menu. The conditions label is both display and state, because the
 * click handler reads it back.
 */
#include "game/ui/UIMainAreaBuyMenu.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/ui/PlayUIManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/Sound/MusicBox.h"

void UIMainAreaBuyMenu::Awake() {
    if (UIPriceButton* button = uiBuyButton.Get()) {
        button->onUpdateAvailable.Subscribe([this](bool available) { OnUpdateAvailable(available); });
        button->onClick.Subscribe([this](bool affordable, Managed::Item price) { OnClickBuy(affordable, price); });
    }
    if (engine::Button* button = goBackBtn.Get())
        button->onClick.Subscribe([this] { OnClickBack(); });
    // Area updates are heard only while this component is enabled, so its own object has to stay
    // active when the view is hidden, or the menu could not come back.
    BindWhileEnabled(WorldManager::OnUpdateArea, [this](Managed::AreaCode areaCode) { OnUpdateArea(areaCode); });
}

void UIMainAreaBuyMenu::Initialize(engine::GameObject* goBackground) {
    _goBackground = goBackground;
    // The menu starts hidden and appears with the first update for a closed area.
    SetShown(false);
}

bool UIMainAreaBuyMenu::IsShown() const {
    const engine::GameObject* view = goView.Get();
    return view != nullptr && view->activeSelf();
}

void UIMainAreaBuyMenu::SetShown(bool shown) {
    if (engine::GameObject* view = goView.Get())
        view->SetActive(shown);
    if (engine::GameObject* background = _goBackground.Get())
        background->SetActive(shown);
}

void UIMainAreaBuyMenu::OnUpdateArea(Managed::AreaCode areaCode) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr || data->Tables() == nullptr)
        return;
    // Opened areas are settled first, so they need no table row.
    if (data->Storages()->World().IsOpenedArea(areaCode)) {
        SetShown(false);
        return;
    }
    const AreaTable::Row row = data->Tables()->Area().GetUnit(areaCode);
    if (!row) {
        engine::Log::Error(engine::Format("{0}::{1}: no area row. areaCode = {2}", ClassName, "OnUpdateArea",
                                          static_cast<int>(areaCode)));
        SetShown(false);
        return;
    }
    SetShown(true);
    if (engine::Text* text = txtAreaName.Get())
        text->SetText(row->localName.GetLocalizedString());
    // The second part of the result is the text shown to the player; OnClickBuy takes an empty one
    // to mean that nothing stands in the way.
    if (engine::Text* text = txtConditions.Get())
        text->SetText(Conditions::Checker::CheckConditions(row->buyableConditions).second);
    if (UIPriceButton* button = uiBuyButton.Get())
        button->SetItem(row->price);
}

void UIMainAreaBuyMenu::OnUpdateAvailable(bool) {
    engine::Text* text = txtInsufficient.Get();
    if (text == nullptr)
        return;
    // Cleared first, so a shortage shown for an earlier price does not linger once the player can
    // pay. The event's flag is ignored and the amount is read from the button.
    text->SetText("");
    const UIPriceButton* button = uiBuyButton.Get();
    const AppDataManager* data = AppDataManager::Instance();
    if (button != nullptr && button->InsufficientAmount() > 0 && data != nullptr && data->Tables() != nullptr)
        text->SetText(data->Tables()->LocalData().Insufficient(button->InsufficientAmount()));
}

void UIMainAreaBuyMenu::OnClickBuy(bool affordable, const Managed::Item& price) {
    PlayUIManager* hub = PlayUIManager::Instance();
    AppDataManager* data = AppDataManager::Instance();
    if (hub == nullptr || data == nullptr || data->Tables() == nullptr)
        return;
    // Any text in the conditions label refuses the purchase, so nothing but the result of the
    // condition check may be written there. Conditions come before funds: a player lacking both is
    // told about the conditions.
    const std::string conditions = txtConditions.Get() != nullptr ? txtConditions.Get()->text() : std::string();
    if (!conditions.empty()) {
        hub->OpenSimpleNotification(conditions, {});
        return;
    }
    if (!affordable) {
        const ManagedTableUnit* unit = data->GetManagedTableUnit(price.code, price.id);
        // An item without a table unit gives an empty name, and the notice still opens.
        const std::string name = unit != nullptr ? unit->localName.GetLocalizedString() : std::string();
        hub->OpenSimpleNotification(data->Tables()->LocalData().NotEnough(name), {});
        return;
    }
    Purchase(price);
}

void UIMainAreaBuyMenu::Purchase(const Managed::Item& price) {
    AppDataManager* data = AppDataManager::Instance();
    WorldManager* world = WorldManager::Instance();
    if (data == nullptr || world == nullptr)
        return;
    // Payment comes first and can fail; in that case the player is notified, the area stays closed
    // and the menu stays up.
    if (!data->ConsumeManagedItem(price, Managed::ConsumeWhere::BuyArea)) {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenNotification(data->Tables()->LocalData().BuyFailed(), "", "", {});
        return;
    }
    // The area opened is the one the world reports as current at this moment.
    const Managed::AreaCode area = world->CurrentArea();
    data->Storages()->World().OpenArea(area);
    // Saved after both the payment and the opening, so this save covers the two together.
    data->Save(false);
    if (Vantor::Sound::MusicBox* music = Vantor::Sound::MusicBox::Instance())
        music->PlayOpenAreaSFX(area);
    SetShown(false);
}

void UIMainAreaBuyMenu::OnClickBack() {
    // Going back means moving to the flower shop, whichever area the player came from.
    if (WorldManager* world = WorldManager::Instance())
        world->MoveToArea(Managed::AreaCode::FlowerShop);
}
