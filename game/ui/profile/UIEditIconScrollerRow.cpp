/*
 * Builds a row of portrait cells from the shared catalogue card and fills it from a slice of the
 * list. Build runs once for a row view, SetData each time the view is given another place in the
 * grid.
 */
#include "game/ui/profile/UIEditIconScrollerRow.h"

#include "game/ui/UICatalogueCard.h"
#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"

void UIEditIconScrollerRow::SetData(const std::vector<UIEditIconScrollerData>& list, int startingIndex) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (UIEditIconScrollerCell* cell = cells[i].Get()) {
            const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
            // Null hides a cell's content: with 6 entries and a start of 4, cells 2 and 3 become
            // empty.
            cell->SetData(index < list.size() ? &list[index] : nullptr);
        }
}

UIEditIconScrollerRow* UIEditIconScrollerRow::Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                                    float spacing) {
    engine::SpawnBatch batch;
    engine::GameObject* object = engine::GameObject::Create("Row", &parent);
    engine::RectTransform::Ensure(*object);
    auto* row = object->AddComponent<UIEditIconScrollerRow>();
    for (engine::GameObject* slot : UIPanelKit::CreateGridRow(object, count, cellSize, spacing)) {
        const UICatalogueCard::Parts card = UICatalogueCard::Build(slot, cellSize);
        // The outline carries the black, green or red mark in this grid, so its distance is set
        // here for these cards alone.
        card.outline->SetEffectDistance({6.0f, -6.0f});
        auto* cell = slot->AddComponent<UIEditIconScrollerCell>();
        cell->goUIContainer = card.container;
        cell->_btn = card.button;
        cell->_icon = card.icon;
        cell->_name = card.name;
        cell->_outline = card.outline;
        // The card's lock becomes the cover. Its reason text is not wired, so a locked portrait
        // gives no reason.
        cell->_blockImage = card.lock;
        row->cells.emplace_back(cell);
    }
    return row;
}
