#pragma once

#include "game/ui/UIManagedItem.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/UI/UIAutoClickButton.h"

#include <cstdint>

// A price on a button. It compares the price with what the player owns, shows the amount red when it cannot be paid
// and tells its panel on every change whether it can; a tap is reported either way, with whether it can be paid.
// A price button has a plain button or a hold-to-repeat one; the plain one is used when both are set.
class UIPriceButton : public UIManagedItem {
public:
    using OnClickEvent = engine::Event<bool, Managed::Item>;
    using OnUpdateAvailableEvent = engine::Event<bool>;

    engine::Color notEnoughTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Handle<engine::Button> btn;
    engine::Handle<Vantor::UI::UIAutoClickButton> autoBtn;
    // (whether the price can be paid, the price)
    OnClickEvent onClick;
    OnUpdateAvailableEvent onUpdateAvailable;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    using UIManagedItem::SetItem;
    bool SetItem(Managed::Code code, int id, std::int64_t amount) override;

    bool Interactable() const;
    // Sets the button's state, fades the price to the button's normal or disabled colour and tests the price again.
    void SetInteractable(bool interactable);
    // Compares the price with what the player owns, colours the amount and raises onUpdateAvailable.
    void UpdateAvailable();
    // Ends the repetition of a held hold-to-repeat button.
    void StopAutoClick();

    // The price can be paid and the button is interactable.
    bool IsAvailable() const { return _isAvailable; }
    // How much is missing; 0 when the price can be paid.
    std::int64_t InsufficientAmount() const { return _insufficientAmount; }

    void OnClick();

protected:
    const char* WidgetName() const override { return "UIPriceButton"; }

private:
    void OnUpdateCurrency(Managed::CurrencyCode code, std::int64_t total, std::int64_t amount);

    engine::Color _basicTextColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool _isAvailable = false;
    std::int64_t _insufficientAmount = 0;
    engine::Handle<engine::Button> _clickButton;
    engine::Handle<Vantor::UI::UIAutoClickButton> _clickAutoButton;
    engine::EventToken _clickToken = 0;
    engine::EventToken _currencyToken = 0;
};
