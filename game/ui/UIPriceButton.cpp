/*
 * Keeps one answer, whether the shown price can be paid, and hands it out with every tap. The
 * answer is worked out again when the button is enabled, given a new price or switched on or off,
 * and when the price's own currency changes; a tap only reads the stored result. Changes of
 * currency are heard between enable and disable, while the tap subscription lasts from Awake to
 * OnDestroy. The text colour read at the start is kept, so that the warning colour can be undone.
 */
#include "game/ui/UIPriceButton.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/tables/CurrencyTableUnit.h"

namespace {

// All four channels at zero mark a basic text colour that has not been read yet.
bool IsZero(engine::Color color) {
    return color.r == 0.0f && color.g == 0.0f && color.b == 0.0f && color.a == 0.0f;
}

} // namespace

void UIPriceButton::Awake() {
    UIManagedItem::Awake();
    if (engine::Button* button = btn.Get()) {
        // The subscribed button is remembered apart from the public handle, so OnDestroy
        // unsubscribes from the same one even if btn has been set anew.
        _clickButton = button;
        _clickToken = button->onClick.Subscribe([this] { OnClick(); });
    } else if (Vantor::UI::UIAutoClickButton* autoButton = autoBtn.Get()) {
        _clickAutoButton = autoButton;
        _clickToken = autoButton->onClick.Subscribe([this] { OnClick(); });
    }
    if (txtAmount)
        _basicTextColor = GetAmountColor();
}

void UIPriceButton::OnEnable() {
    UIManagedItem::OnEnable();
    if (_currencyToken == 0)
        _currencyToken = CurrencyStorage::OnUpdateCurrency.Subscribe(
            [this](Managed::CurrencyCode code, std::int64_t total, std::int64_t amount) {
                OnUpdateCurrency(code, total, amount);
            });
    // Applying the button's own state again changes nothing on it, but repeats the fade and the
    // price test: currency changes went unheard while it was disabled.
    SetInteractable(Interactable());
}

void UIPriceButton::OnDisable() {
    UIManagedItem::OnDisable();
    // A hidden button never hears the press end: shown again it would go on repeating.
    StopAutoClick();
    if (_currencyToken != 0)
        CurrencyStorage::OnUpdateCurrency.Unsubscribe(_currencyToken);
    _currencyToken = 0;
}

void UIPriceButton::OnDestroy() {
    UIPriceButton::OnDisable();
    if (_clickToken != 0) {
        if (engine::Button* button = _clickButton.Get())
            button->onClick.Unsubscribe(_clickToken);
        else if (Vantor::UI::UIAutoClickButton* autoButton = _clickAutoButton.Get())
            autoButton->onClick.Unsubscribe(_clickToken);
    }
    _clickToken = 0;
}

bool UIPriceButton::SetItem(Managed::Code code, int id, std::int64_t amount) {
    if (!UIManagedItem::SetItem(code, id, amount))
        return false;
    // An item can arrive before Awake has read the colour. Without this, a payable price would be
    // painted fully transparent.
    if (IsZero(_basicTextColor))
        _basicTextColor = GetAmountColor();
    UpdateAvailable();
    return true;
}

bool UIPriceButton::Interactable() const {
    if (const engine::Button* button = btn.Get())
        return button->interactable();
    if (const Vantor::UI::UIAutoClickButton* autoButton = autoBtn.Get())
        return autoButton->Interactable();
    // A price without a button of its own is shown for what it is: nothing switches it off.
    return true;
}

void UIPriceButton::SetInteractable(bool interactable) {
    if (engine::Button* button = btn.Get()) {
        button->SetInteractable(interactable);
        const engine::ColorBlock& colors = button->colors();
        CrossFadeColor(interactable ? colors.normalColor : colors.disabledColor, colors.fadeDuration);
    } else if (Vantor::UI::UIAutoClickButton* autoButton = autoBtn.Get()) {
        autoButton->SetInteractable(interactable);
        const Vantor::UI::UIButtonColors& colors = autoButton->Colors();
        CrossFadeColor(interactable ? colors.normalColor.ToColor() : colors.disabledColor.ToColor(),
                       colors.fadeDuration);
        // A held button that is switched off must stop repeating as well.
        if (!interactable)
            StopAutoClick();
    }
    UpdateAvailable();
}

void UIPriceButton::UpdateAvailable() {
    AppDataManager* data = AppDataManager::Instance();
    // Without the data manager the player counts as owning nothing, so only a price of zero or
    // less can be paid.
    const std::int64_t owned = data != nullptr ? data->GetCollectedAmount(item.code, item.id) : 0;
    const std::int64_t price = item.amount;
    _insufficientAmount = 0;
    if (owned < price) {
        // With a price of 500 and 320 owned, 180 is missing; with exactly 500 owned the price can
        // be paid.
        _insufficientAmount = price - owned;
        SetAmountColor(notEnoughTextColor);
        _isAvailable = false;
    } else {
        SetAmountColor(_basicTextColor);
        // Enough currency on a switched-off button still gives false, though the missing amount
        // stays 0.
        _isAvailable = Interactable();
    }
    onUpdateAvailable.Invoke(_isAvailable);
}

void UIPriceButton::StopAutoClick() {
    if (Vantor::UI::UIAutoClickButton* autoButton = autoBtn.Get())
        autoButton->Reset();
}

void UIPriceButton::OnClick() {
    if (HasItem())
        onClick.Invoke(_isAvailable, item);
}

void UIPriceButton::OnUpdateCurrency(Managed::CurrencyCode code, std::int64_t /*total*/, std::int64_t /*amount*/) {
    if (item.code != Managed::Code::Currency)
        return;
    // The event comes for every currency, so the price is tested again only when its own one
    // changed.
    const auto* currency = dynamic_cast<const CurrencyTableUnit*>(_tbUnit);
    if (currency != nullptr && currency->currencyCode == code)
        UpdateAvailable();
}
