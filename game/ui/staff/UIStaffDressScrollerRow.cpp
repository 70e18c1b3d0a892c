/*
 * Builds one grid row of dress cells and later fills it with a slice of the dress list. Build
 * places a catalogue card in each slot and hands the card's parts to the cell as handles, so they
 * are in place before SetData gives the cell an entry.
 */
#include "game/ui/staff/UIStaffDressScrollerRow.h"

#include "game/ui/UICatalogueCard.h"
#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "vantor/Localization/LocalizationData.h"

void UIStaffDressScrollerRow::SetData(const std::vector<UIStaffDressScrollerData>& list, int startingIndex) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (UIStaffDressScrollerCell* cell = cells[i].Get()) {
            const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
            // With 7 entries and a start of 6, cell 0 gets entry 6, while cells 1 and 2 get the
            // indices 7 and 8 with null data. The pointer aims into the caller's vector, so it
            // holds only until that vector changes.
            cell->SetData(static_cast<int>(index), index < list.size() ? &list[index] : nullptr);
        }
}

UIStaffDressScrollerRow* UIStaffDressScrollerRow::Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                                        float spacing) {
    engine::SpawnBatch batch;
    engine::GameObject* object = engine::GameObject::Create("Row", &parent);
    engine::RectTransform::Ensure(*object);
    auto* row = object->AddComponent<UIStaffDressScrollerRow>();
    for (engine::GameObject* slot : UIPanelKit::CreateGridRow(object, count, cellSize, spacing)) {
        const UICatalogueCard::Parts card = UICatalogueCard::Build(slot, cellSize);
        auto* cell = slot->AddComponent<UIStaffDressScrollerCell>();
        cell->goUIContainer = card.container;
        cell->btn = card.button;
        cell->txtName = card.name;
        cell->icon = card.icon;
        cell->useMark = card.outline;
        cell->useText = card.caption;
        cell->equipText =
            Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Staff/Contents/Equip");
        cell->goNotificationMark = card.badge;
        row->cells.emplace_back(cell);
    }
    return row;
}
