/*
 * Shows what a store row costs on one button and passes taps on to whoever owns the button.
 * SetPrice stores the row, hides the price parts and turns on those its payment method needs;
 * SetInteractable then picks the parts to tint from that stored row, so SetPrice comes first. The
 * row with the two-advert counter also listens to a static advert event. Its token and listener
 * are shared by all instances, so one button at a time gets those updates.
 */
#include "game/ui/store/UIStorePriceButton.h"

#include "game/ui/UIManagedItem.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/OrbelGameManager.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr)
        component->gameObject().SetActive(shown);
}

} // namespace

void UIStorePriceButton::Awake() {
    if (engine::Button* button = btn.Get())
        _clickToken = button->onClick.Subscribe([this] { OnClickButton(); });
}

void UIStorePriceButton::OnDestroy() {
    if (engine::Button* button = btn.Get())
        button->onClick.Unsubscribe(_clickToken);
    // The advert callback holds a raw pointer to this button, so it has to go with the button.
    // When another button is the listener, its subscription is left alone.
    if (_adsListener == this)
        ListenToAdverts(nullptr);
}

// The old subscription is dropped before a new one is made, so there is never more than one. Null
// just stops listening. An advert event calls SetPrice, which comes back here for the two-view row
// and renews the token.
void UIStorePriceButton::ListenToAdverts(UIStorePriceButton* button) {
    OrbelGameManager::OrbelAdsEvent.Unsubscribe(_adsToken);
    _adsToken = 0;
    _adsListener = button;
    if (button == nullptr)
        return;
    // The event hands over a plain reference, so the row is copied into a shared pointer that
    // SetPrice can keep.
    _adsToken = OrbelGameManager::OrbelAdsEvent.Subscribe(
        [button](const StoreTableItemUnit& row) { button->SetPrice(std::make_shared<const StoreTableItemUnit>(row)); });
}

void UIStorePriceButton::SetPrice(std::shared_ptr<const StoreTableItemUnit> tbStoreItem) {
    _tbStoreItem = std::move(tbStoreItem);
    // Everything is hidden first because the button may have shown another payment method before.
    // A null row therefore leaves it blank.
    SetShown(txtInAppPrice.Get(), false);
    SetShown(uiManagedItem.Get(), false);
    SetShown(adsIcon.Get(), false);
    SetShown(txtAds.Get(), false);
    if (_tbStoreItem == nullptr)
        return;
    switch (_tbStoreItem->paymentMethod) {
    case Store::PaymentMethod::None:
        if (engine::Text* text = txtInAppPrice.Get()) {
            SetShown(text, true);
            AppDataManager* data = AppDataManager::Instance();
            text->SetText(data != nullptr && data->Tables() != nullptr ? data->Tables()->LocalData().Free() : "");
        }
        break;
    case Store::PaymentMethod::InApp:
        break;
    case Store::PaymentMethod::ManagedItem:
        if (UIManagedItem* price = uiManagedItem.Get()) {
            price->SetItem(_tbStoreItem->price);
            SetShown(price, true);
        }
        break;
    case Store::PaymentMethod::RewardedAd:
        SetShown(adsIcon.Get(), true);
        SetShown(txtAds.Get(), true);
        // Other advert rows are finished here, with the icon and the advert word showing.
        if (_tbStoreItem->id != TwoViewsItemID)
            break;
        ListenToAdverts(this);
        OrbelGameManager::adsStoreTableItemUnit = _tbStoreItem;
        if (engine::Image* icon = adsIcon.Get())
            icon->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-55.5f, 0.0f});
        // The counter stands where the advert's word would.
        SetShown(txtAds.Get(), false);
        if (engine::Text* text = txtInAppPrice.Get()) {
            SetShown(text, true);
            // The count is read at each draw, so a stored 1 reads "1/2" until the next SetPrice.
            // The leading spaces push the text clear of the icon.
            const int views = engine::PlayerPrefs::GetInt(PurchaseHandler::AdsItemNeedNumberKey(_tbStoreItem->id));
            text->SetText("      " + std::to_string(views) + "/2");
        }
        break;
    }
}

bool UIStorePriceButton::Interactable() const {
    const engine::Button* button = btn.Get();
    return button != nullptr && button->IsInteractable();
}

void UIStorePriceButton::SetInteractable(bool interactable) {
    engine::Button* button = btn.Get();
    if (button == nullptr)
        return;
    button->SetInteractable(interactable);
    // The tints and the fade time come from the button's own colours, so the price parts change in
    // step with it. The button itself has already been switched, even if no row is set.
    const engine::ColorBlock& colors = button->colors();
    const engine::Color target = interactable ? colors.normalColor : colors.disabledColor;
    const float duration = colors.fadeDuration;
    if (_tbStoreItem == nullptr)
        return;
    switch (_tbStoreItem->paymentMethod) {
    case Store::PaymentMethod::RewardedAd:
        if (engine::Image* icon = adsIcon.Get())
            icon->CrossFadeColor(target, duration, true);
        if (engine::Text* text = txtAds.Get())
            text->CrossFadeColor(target, duration, true);
        break;
    case Store::PaymentMethod::ManagedItem:
        if (UIManagedItem* price = uiManagedItem.Get())
            price->CrossFadeColor(target, duration);
        break;
    case Store::PaymentMethod::InApp:
        if (engine::Text* text = txtInAppPrice.Get())
            text->CrossFadeColor(target, duration, true);
        break;
    case Store::PaymentMethod::None:
        break;
    }
}

void UIStorePriceButton::OnClickButton() {
    onClick.Invoke();
}
