/*
 * Builds a grid row from catalogue cards and spreads a stretch of the item list over its cells.
 * Build runs once per row object and wires each card's parts into a cell; SetData can then refill
 * the same cells for another starting index.
 */
#include "game/ui/fishing/UIFishingScrollerRow.h"

#include "game/ui/UICatalogueCard.h"
#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"

void UIFishingScrollerRow::SetData(const std::vector<UIFishingScrollerData>& list, int startingIndex) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (UIFishingScrollerCell* cell = cells[i].Get()) {
            const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
            // With 7 entries and a start of 6, the first cell shows entry 6 and the other two
            // receive null, which empties them. The pointer need only last for the call, since the
            // cell copies the entry.
            cell->SetData(index < list.size() ? &list[index] : nullptr);
        }
}

UIFishingScrollerRow* UIFishingScrollerRow::Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                                  float spacing) {
    // Stays in scope until the return and so spans the wiring below: a cell's Awake subscribes to
    // cellBtn, which is assigned only after AddComponent.
    engine::SpawnBatch batch;
    engine::GameObject* object = engine::GameObject::Create("Row", &parent);
    engine::RectTransform::Ensure(*object);
    auto* row = object->AddComponent<UIFishingScrollerRow>();
    for (engine::GameObject* slot : UIPanelKit::CreateGridRow(object, count, cellSize, spacing)) {
        const UICatalogueCard::Parts card = UICatalogueCard::Build(slot, cellSize);
        auto* cell = slot->AddComponent<UIFishingScrollerCell>();
        cell->goUIContainer = card.container;
        cell->cellBtn = card.button;
        cell->_icon = card.icon;
        cell->_name = card.name;
        cell->_amount = card.caption;
        cell->_outline = card.outline;
        row->cells.emplace_back(cell);
    }
    return row;
}
