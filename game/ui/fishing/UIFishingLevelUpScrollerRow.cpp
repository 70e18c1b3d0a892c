/*
 * Builds a row of catalogue cards and hands each one its entry of the list. Build gives each card
 * a transparent button and a cell component that holds the card's parts. SetData then refills
 * those same cells on each reuse and creates nothing.
 */
#include "game/ui/fishing/UIFishingLevelUpScrollerRow.h"

#include "game/ui/UICatalogueCard.h"
#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

void UIFishingLevelUpScrollerRow::SetData(const std::vector<UIFishingLevelUpScrollerData>& list, int startingIndex) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (UIFishingLevelUpScrollerCell* cell = cells[i].Get()) {
            const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
            // Null clears a cell that still shows a fish from an earlier use: with 4 entries and a
            // start of 3, only the first cell gets one.
            cell->SetData(index < list.size() ? &list[index] : nullptr);
        }
}

UIFishingLevelUpScrollerRow* UIFishingLevelUpScrollerRow::Build(engine::GameObject& parent, int count,
                                                                engine::Vector2 cellSize, float spacing) {
    engine::SpawnBatch batch;
    engine::GameObject* object = engine::GameObject::Create("Row", &parent);
    engine::RectTransform::Ensure(*object);
    auto* row = object->AddComponent<UIFishingLevelUpScrollerRow>();
    for (engine::GameObject* slot : UIPanelKit::CreateGridRow(object, count, cellSize, spacing)) {
        const UICatalogueCard::Parts card = UICatalogueCard::Build(slot, cellSize);
        // Over the whole card: the press and the release of a hold reach the cell as well as the tap.
        engine::GameObject* hold = Vantor::UI::WidgetFactory::CreateStretched("Hold", card.container);
        Vantor::UI::WidgetFactory::AddImage(*hold, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        auto* button = hold->AddComponent<Vantor::UI::UIButtonEvent>();
        auto* cell = slot->AddComponent<UIFishingLevelUpScrollerCell>();
        cell->goUIContainer = card.container;
        // The cell's Awake subscribes to this button only if the handle is set by then, so the
        // wiring is done while the batch is open.
        cell->cellBtn = button;
        cell->_icon = card.icon;
        cell->_name = card.name;
        cell->_amount = card.caption;
        cell->_outline = card.outline;
        row->cells.emplace_back(cell);
    }
    return row;
}
