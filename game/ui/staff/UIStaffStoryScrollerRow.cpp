/*
 * Builds a row of story cards once and refills it whenever the list shows it at another position.
 * Build wires the parts of each card into a cell and records it in cells; SetData later walks that
 * same vector, so the number of columns is fixed when the row is built.
 */
#include "game/ui/staff/UIStaffStoryScrollerRow.h"

#include "game/ui/UICatalogueCard.h"
#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"

void UIStaffStoryScrollerRow::SetData(const std::vector<UIStaffStoryScrollerData>& list, int startingIndex) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (UIStaffStoryScrollerCell* cell = cells[i].Get()) {
            const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
            // With ten stories and a starting index of 9, the first cell gets story 9 and the rest
            // get null, which hides their containers.
            cell->SetData(static_cast<int>(index), index < list.size() ? &list[index] : nullptr);
        }
}

UIStaffStoryScrollerRow* UIStaffStoryScrollerRow::Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                                        float spacing) {
    engine::SpawnBatch batch;
    engine::GameObject* object = engine::GameObject::Create("Row", &parent);
    engine::RectTransform::Ensure(*object);
    auto* row = object->AddComponent<UIStaffStoryScrollerRow>();
    for (engine::GameObject* slot : UIPanelKit::CreateGridRow(object, count, cellSize, spacing)) {
        const UICatalogueCard::Parts card = UICatalogueCard::Build(slot, cellSize);
        auto* cell = slot->AddComponent<UIStaffStoryScrollerCell>();
        cell->goUIContainer = card.container;
        // The cell's Awake subscribes through btn, so the handle must be set before Awake runs.
        cell->btn = card.button;
        cell->icon = card.icon;
        cell->LockImage = card.lock;
        cell->goNotificationMark = card.badge;
        // A story card shows its picture alone.
        card.name->gameObject().SetActive(false);
        row->cells.emplace_back(cell);
    }
    return row;
}
