/*
 * Shows one item of the grid and keeps its outline in step with the choice. SetData fills the cell
 * from a copied entry, and a tap only raises UpdateFishingItemEvent; the outline then follows from
 * that event or from SetOutlineAction, both static and so shared by the cells listening. No
 * separate flag records the choice: the outline component's enabled state is what the next tap
 * reads.
 */
#include "game/ui/fishing/UIFishingScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"

void UIFishingScrollerCell::Awake() {
    if (engine::Button* button = cellBtn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIFishingScrollerCell>(this)] {
            if (self)
                self->OnClickCell();
        });
    BindWhileEnabled(UpdateFishingItemEvent,
                     [this](const UIFishingScrollerData& data, bool isOn) { SetOutLine(data, isOn); });
    BindWhileEnabled(SetOutlineAction, [this](const ConsumablesTableUnit* bait, const ConsumablesTableUnit* line,
                                              const ConsumablesTableUnit* stone) { SetOutline(bait, line, stone); });
}

void UIFishingScrollerCell::OnEnable() {
    SetOutlineOn(false);
}

void UIFishingScrollerCell::SetData(const UIFishingScrollerData* data) {
    if (engine::GameObject* container = goUIContainer.Get())
        container->SetActive(data != nullptr && data->tbUnit);
    // An entry with a null row counts as no entry, so a filled _data guarantees a usable tbUnit in
    // the methods below.
    _data = data != nullptr && data->tbUnit ? std::optional<UIFishingScrollerData>(*data) : std::nullopt;
    if (!_data)
        return;
    const ConsumablesTableUnit& row = *_data->tbUnit;
    AppDataManager* app = AppDataManager::Instance();
    // The copied row's icon is the fallback when the table lookup by code and id finds nothing.
    std::string icon = row.icon;
    if (app != nullptr && app->Tables() != nullptr)
        if (const auto unit = app->Tables()->Consumables().GetUnit(row.consumablesCode, row.id))
            icon = unit->icon;
    if (engine::Image* image = _icon.Get())
        image->SetSprite(icon);
    if (engine::Text* name = _name.Get())
        name->SetText(row.localName.GetLocalizedString());
    const std::int64_t owned =
        app != nullptr && app->Storages() != nullptr ? app->Storages()->Consumables().GetAmount(row.id) : 0;
    if (engine::Text* amount = _amount.Get())
        amount->SetText(engine::Format("{0}", owned));
}

void UIFishingScrollerCell::OnClickCell() {
    if (!_data)
        return;
    // A copy: the receivers may refill this cell while the event runs.
    const UIFishingScrollerData data = *_data;
    // Asks for the opposite of the present state: a tap on an outlined cell sends false, on a
    // plain one true.
    UpdateFishingItemEvent.Invoke(data, !IsOutlined());
}

// A cell holding a different item switches off as well, so choosing one item clears the others
// that listen.
void UIFishingScrollerCell::SetOutLine(const UIFishingScrollerData& data, bool isOn) {
    SetOutlineOn(isOn && _data && data.tbUnit && _data->tbUnit->id == data.tbUnit->id);
}

void UIFishingScrollerCell::SetOutline(const ConsumablesTableUnit* bait, const ConsumablesTableUnit* line,
                                       const ConsumablesTableUnit* stone) {
    if (!_data)
        return;
    bool on = false;
    for (const ConsumablesTableUnit* chosen : {bait, line, stone})
        if (chosen != nullptr && chosen->id == _data->tbUnit->id)
            on = !on;
    SetOutlineOn(on);
}

// Without an outline component the cell reads as not chosen, so its taps keep asking to choose.
bool UIFishingScrollerCell::IsOutlined() const {
    const engine::Outline* outline = _outline.Get();
    return outline != nullptr && outline->enabled();
}

void UIFishingScrollerCell::SetOutlineOn(bool on) {
    if (engine::Outline* outline = _outline.Get())
        outline->SetEnabled(on);
}
