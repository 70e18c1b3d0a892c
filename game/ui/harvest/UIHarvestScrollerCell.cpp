/*
 * Shows one crop of the harvester's list and keeps its outline in step with the choice. A tap
 * sends the crop's id through the action that UIHarvesterPopup shares with all cells, so the popup
 * fills its details while the enabled cells compare the id with their own and the former choice
 * loses its outline.
 */
#include "game/ui/harvest/UIHarvestScrollerCell.h"

#include "game/ui/harvest/UIHarvesterPopup.h"

void UIHarvestScrollerCell::Awake() {
    if (engine::Button* button = cellBtn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIHarvestScrollerCell>(this)] {
            if (self)
                self->OnClick();
        });
    BindWhileEnabled(UIHarvesterPopup::SetInfoUIAction, [this](int id) { SetSelected(id); });
}

bool UIHarvestScrollerCell::Selected() const {
    const engine::Outline* outline = _outline.Get();
    return outline != nullptr && outline->enabled();
}

void UIHarvestScrollerCell::SetData(const UIHarvesterScrollerData* data) {
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(false);
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr);
    // The cell keeps its own copy, so it does not depend on the caller's pointer later. Null
    // empties the cell, and taps and selections then do nothing.
    _cellData = data != nullptr ? std::optional<UIHarvesterScrollerData>(*data) : std::nullopt;
    if (!_cellData || !_cellData->tbUnit)
        return;
    if (engine::Image* image = icon.Get())
        image->SetSprite(_cellData->tbUnit->icon);
    if (engine::Text* name = cellName.Get())
        name->SetText(_cellData->tbUnit->localName.GetLocalizedString());
}

void UIHarvestScrollerCell::SetSelected(int id) {
    if (!_cellData || !_cellData->tbUnit)
        return;
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(_cellData->tbUnit->id == id);
}

void UIHarvestScrollerCell::OnClick() {
    if (!_cellData || !_cellData->tbUnit)
        return;
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(true);
    UIHarvesterPopup::SetInfoUIAction.Invoke(_cellData->tbUnit->id);
}
