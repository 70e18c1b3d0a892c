/*
 * Shows one fish kind in a grid cell and keeps its outline in step with the popup's choice.
 * SetData takes the name and icon from the product table and the number from the stock, then asks
 * the popup through a static delegate whether the kind is marked. OnClickCell flips the outline
 * and reports the new state through the other delegate. The outline's enabled flag is the cell's
 * only record of the mark.
 */
#include "game/ui/aquarium/UIAquariumDisplayScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/aquarium/UIAquariumDisplayPopup.h"

#include "engine/log/Format.h"

void UIAquariumDisplayScrollerCell::Awake() {
    // The handler holds a handle and not a bare pointer, so a click that arrives after the cell is
    // gone does nothing.
    if (engine::Button* button = cellBtn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIAquariumDisplayScrollerCell>(this)] {
            if (self)
                self->OnClickCell();
        });
}

bool UIAquariumDisplayScrollerCell::IsMarked() const {
    const engine::Outline* mark = outline.Get();
    return mark != nullptr && mark->enabled();
}

void UIAquariumDisplayScrollerCell::SetData(const UIAquariumDisplayScrollerData* data) {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr && data->tbUnit != nullptr);
    if (data == nullptr || data->tbUnit == nullptr) {
        // Id 0 stands for an empty cell, and OnClickCell ignores taps while it is set.
        _id = 0;
        return;
    }
    _id = data->tbUnit->id;
    AppDataManager* appData = AppDataManager::Instance();
    std::shared_ptr<AreaProductTableUnit> row;
    std::int64_t held = 0;
    if (appData != nullptr && appData->Tables() != nullptr && appData->Storages() != nullptr) {
        row = appData->Tables()->AreaProduct().GetUnit(_id);
        held = appData->Storages()->AreaProduct().GetItemAmount(_id);
    }
    if (engine::Image* image = icon.Get())
        image->SetSprite(row != nullptr ? row->icon : std::string());
    if (engine::Text* name = nameText.Get())
        name->SetText(row != nullptr ? row->localName.GetLocalizedString() : std::string());
    if (engine::Text* text = amount.Get())
        text->SetText(engine::Format("{0}", held));
    // A recycled cell takes the mark of the kind it shows now.
    bool marked = false;
    // The popup has to answer before this call returns, because the callback writes to a local by
    // reference. Without a delegate or an answer the kind shows as unmarked.
    if (UIAquariumDisplayPopup::SetCellsOutlineAction)
        UIAquariumDisplayPopup::SetCellsOutlineAction(_id, [&marked](bool isContain) { marked = isContain; });
    if (engine::Outline* mark = outline.Get())
        mark->SetEnabled(marked);
}

void UIAquariumDisplayScrollerCell::OnClickCell() {
    engine::Outline* mark = outline.Get();
    // Without an outline there is no state to flip, so the popup is not told either.
    if (_id == 0 || mark == nullptr)
        return;
    const bool isOn = !mark->enabled();
    mark->SetEnabled(isOn);
    if (UIAquariumDisplayPopup::UpdateDisplayFishListAction)
        UIAquariumDisplayPopup::UpdateDisplayFishListAction(_id, isOn);
}
