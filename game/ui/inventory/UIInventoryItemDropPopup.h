#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <cstdint>
#include <string_view>

class UIManagedItem;

// Throwing things away: the amount, from 1 to what was held when the popup opened, chosen with minus, plus and max,
// then taken from the inventory and saved.
class UIInventoryItemDropPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIInventoryItemDropPopup";

    engine::Handle<UIManagedItem> _item;
    engine::Handle<engine::Button> subBtn;
    engine::Handle<engine::Button> addBtn;
    engine::Handle<engine::Button> maxBtn;
    engine::Handle<engine::Button> dropBtn;
    engine::Handle<engine::Text> currentAmountText;

    std::int64_t maxAmount() const { return _maxAmount; }
    std::int64_t currentAmount() const { return _currentAmount; }

    void Awake() override;
    using UIPanel::Open;
    void Open(const Managed::Item& item, CloseCallback cbClose);
    void AddCurrentAmount(int amount);
    void CurrentAmountToMax();
    void OnClickDropBtn();

    // The popup under `canvas`, hidden.
    static UIInventoryItemDropPopup* Build(engine::GameObject* canvas);

private:
    void ShowAmount();

    Managed::Item _shown;
    std::int64_t _maxAmount = 0;
    std::int64_t _currentAmount = 1;
};
