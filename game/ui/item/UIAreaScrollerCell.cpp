/*
 * Shows one area and passes taps on to the callback of the latest SetData. The button is
 * subscribed to once, however often the cell is refilled, and the token is kept for OnDestroy.
 */
#include "game/ui/item/UIAreaScrollerCell.h"

void UIAreaScrollerCell::Awake() {
    Listen();
}

void UIAreaScrollerCell::Listen() {
    if (_listening)
        return;
    if (engine::Button* btn = button.Get()) {
        _listening = true;
        engine::Handle<UIAreaScrollerCell> self(this);
        _clickToken = btn->onClick.Subscribe([self] {
            // Both indexes are read at the moment of the tap, so a recycled cell reports the entry
            // it shows now.
            if (UIAreaScrollerCell* cell = self.Get(); cell != nullptr && cell->_cbClick)
                cell->_cbClick(cell->dataIndex(), cell->cellIndex());
        });
    }
}

void UIAreaScrollerCell::OnDestroy() {
    if (engine::Button* btn = button.Get(); btn != nullptr && _listening)
        btn->onClick.Unsubscribe(_clickToken);
}

void UIAreaScrollerCell::SetData(const UIAreaScrollerData& data, ClickCallback cbClick) {
    Listen();
    _cbClick = std::move(cbClick);
    if (Vantor::UI::UISwitchColor* colors = uISwitchColor.Get())
        colors->Switch(data.isOn);
    if (data.tbUnit == nullptr)
        return;
    if (engine::Image* image = icon.Get())
        image->SetSprite(data.tbUnit->icon);
    if (engine::Text* name = txtName.Get())
        name->SetText(data.tbUnit->localName.GetLocalizedString());
}
