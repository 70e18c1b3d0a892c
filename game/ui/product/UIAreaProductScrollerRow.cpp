/*
 * Builds one grid row out of catalogue cards and hands its cells their entries. Build wires the
 * parts of each card into a cell once; SetData may then run many times on the same row as the list
 * reuses it.
 */
#include "game/ui/product/UIAreaProductScrollerRow.h"

#include "game/ui/UICatalogueCard.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"

void UIAreaProductScrollerRow::SetData(const std::vector<UIAreaProductScrollerData>& list, int startingIndex) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        UIAreaProductScrollerCell* cell = cells[i].Get();
        if (cell == nullptr)
            continue;
        const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
        // With 10 entries and a start of 8, cells 0 and 1 get entries 8 and 9, while cells 2 and 3
        // get null, so nothing of the row's earlier place stays visible.
        cell->SetData(static_cast<int>(index), index < list.size() ? &list[index] : nullptr);
    }
}

UIAreaProductScrollerRow* UIAreaProductScrollerRow::Build(engine::GameObject& parent, int count,
                                                          engine::Vector2 cellSize, float spacing) {
    // Declared first, so the batch stays open until all the handles below are set.
    engine::SpawnBatch batch;
    engine::GameObject* object = engine::GameObject::Create("Row", &parent);
    engine::RectTransform::Ensure(*object);
    auto* row = object->AddComponent<UIAreaProductScrollerRow>();
    for (engine::GameObject* slot : UIPanelKit::CreateGridRow(object, count, cellSize, spacing)) {
        const UICatalogueCard::Parts card = UICatalogueCard::Build(slot, cellSize);
        auto* cell = slot->AddComponent<UIAreaProductScrollerCell>();
        cell->goUIContainer = card.container;
        cell->btn = card.button;
        cell->txtName = card.name;
        cell->icon = card.icon;
        cell->existMark = card.outline;
        // The price is 32 narrower than the card: 188 for a card 220 wide.
        cell->uiPrice =
            UIPanelKit::CreateItem(card.bottom, "Price", {cellSize.x - 32.0f, UICatalogueCard::BottomHeight}, {},
                                   UIPanelKit::ItemLayout::Inline);
        cell->goLock = card.lock;
        cell->txtLockReason = card.lockReason;
        cell->goFocus = card.focus;
        // The cells keep the order of the slots, which SetData relies on when it adds i to the
        // starting index.
        row->cells.emplace_back(cell);
    }
    return row;
}
