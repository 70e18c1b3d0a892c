/*
 * Builds a grid row of fish cells and refills it for whichever part of the list it has to show.
 * Build connects the parts of each card to a cell's handles once. SetData then gives each cell a
 * pointer into the list, or null past its end.
 */
#include "game/ui/aquarium/UIAquariumDisplayScrollerRow.h"

#include "game/ui/UICatalogueCard.h"
#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"

void UIAquariumDisplayScrollerRow::SetData(const std::vector<UIAquariumDisplayScrollerData>& list, int startingIndex) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (UIAquariumDisplayScrollerCell* cell = cells[i].Get()) {
            const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
            // With 7 entries and a start of 6, cell 0 gets the last entry while cells 1 and 2 get
            // null and hide. The cell keeps only the id, so the pointer need not outlive the call.
            cell->SetData(index < list.size() ? &list[index] : nullptr);
        }
}

UIAquariumDisplayScrollerRow* UIAquariumDisplayScrollerRow::Build(engine::GameObject& parent, int count,
                                                                  engine::Vector2 cellSize, float spacing) {
    engine::SpawnBatch batch;
    engine::GameObject* object = engine::GameObject::Create("Row", &parent);
    engine::RectTransform::Ensure(*object);
    auto* row = object->AddComponent<UIAquariumDisplayScrollerRow>();
    for (engine::GameObject* slot : UIPanelKit::CreateGridRow(object, count, cellSize, spacing)) {
        const UICatalogueCard::Parts card = UICatalogueCard::Build(slot, cellSize);
        auto* cell = slot->AddComponent<UIAquariumDisplayScrollerCell>();
        cell->goUIContainer = card.container;
        // The cell's Awake subscribes to this button, so the handle must be set before Awake runs.
        cell->cellBtn = card.button;
        cell->icon = card.icon;
        cell->nameText = card.name;
        cell->amount = card.caption;
        cell->outline = card.outline;
        row->cells.emplace_back(cell);
    }
    return row;
}
