/*
 * Shows one recipe in the factory grid and reports taps on it. SetData copies the recipe and fills
 * the icon and name; OnClick sends its category and id through the popup's static event. The cells
 * listen to that same event, so a tap on one also clears the outline of the others without the
 * cells knowing each other.
 */
#include "game/ui/factory/UIFactoryScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/factory/UIFactoryPopup.h"

#include "engine/log/Log.h"

void UIFactoryScrollerCell::Awake() {
    if (engine::Button* button = cellBtn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIFactoryScrollerCell>(this)] {
            if (self)
                self->OnClick();
        });
    BindWhileEnabled(UIFactoryPopup::SetInfoUIAction,
                     [this](ItemMaking::Category category, int id) { SetSelected(category, id); });
}

bool UIFactoryScrollerCell::Selected() const {
    const engine::Outline* outline = _outline.Get();
    return outline != nullptr && outline->enabled();
}

// The outline is cleared first because the cell may have shown a selected recipe before. Null data
// hides the container, which suits the unused places of a last, partly filled row.
void UIFactoryScrollerCell::SetData(const UIFactoryScrollerData* data) {
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(false);
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr);
    // A copy is kept rather than the pointer, so the cell does not depend on the caller's list,
    // which is cleared on a category change.
    _cellData = data != nullptr ? std::optional<UIFactoryScrollerData>(*data) : std::nullopt;
    if (!_cellData || !_cellData->tbUnit)
        return;
    AppDataManager* appData = AppDataManager::Instance();
    const auto& made = _cellData->tbUnit->item;
    // Only consumable products have a row to draw from; another kind, or an id without a row, is
    // logged and hidden.
    const auto row = made.code == Managed::Code::Consumables && appData != nullptr
                         ? appData->Tables()->Consumables().GetUnit(made.id)
                         : nullptr;
    if (!row) {
        engine::Log::Error("SetData::Consumable이 아닙니다.");
        if (engine::GameObject* container = goUIContainer.Get())
            container->SetActive(false);
        return;
    }
    if (engine::Text* name = cellName.Get())
        name->SetText(row->localName.GetLocalizedString());
    if (engine::Image* image = icon.Get())
        image->SetSprite(row->icon);
}

void UIFactoryScrollerCell::SetSelected(ItemMaking::Category, int id) {
    if (!_cellData || !_cellData->tbUnit)
        return;
    // Sets the outline both ways: after a tap on recipe 7, the cell holding 7 turns it on and one
    // holding 8 turns it off.
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(_cellData->tbUnit->id == id);
}

void UIFactoryScrollerCell::OnClick() {
    if (!_cellData || !_cellData->tbUnit)
        return;
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(true);
    UIFactoryPopup::SetInfoUIAction.Invoke(_cellData->tbUnit->category, _cellData->tbUnit->id);
}
