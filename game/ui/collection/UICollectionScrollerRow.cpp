/*
 * Builds one grid row of cells and fills it with a slice of the entry list. Build creates the
 * objects once, wires each card's parts into a cell and records the cells in slot order. SetData
 * relies on that order, since a cell's position in the vector is its offset from the starting
 * index, and it can be called again whenever the row is reused for other entries.
 */
#include "game/ui/collection/UICollectionScrollerRow.h"

#include "game/ui/UICatalogueCard.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::UI::WidgetFactory;

namespace {

constexpr const char* kRowPadlock = "ui/main/lock";

} // namespace

void UICollectionScrollerRow::SetData(const std::vector<UICollectionScrollerData>& list, int startingIndex) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (UICollectionScrollerCell* cell = cells[i].Get()) {
            const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
            // With 7 entries and a start of 6, the first of three cells gets index 6, and the
            // other two get -1 and no data.
            cell->DataIndex = index < list.size() ? static_cast<int>(index) : -1;
            cell->SetData(index < list.size() ? &list[index] : nullptr);
        }
}

UICollectionScrollerRow* UICollectionScrollerRow::Build(engine::GameObject& parent, int count, engine::Vector2 cellSize,
                                                        float spacing) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* object = engine::GameObject::Create("Row", &parent);
    engine::RectTransform::Ensure(*object);
    auto* row = object->AddComponent<UICollectionScrollerRow>();
    for (engine::GameObject* slot : UIPanelKit::CreateGridRow(object, count, cellSize, spacing)) {
        const UICatalogueCard::Parts card = UICatalogueCard::Build(slot, cellSize);
        auto* cell = slot->AddComponent<UICollectionScrollerCell>();
        cell->goUIContainer = card.container;
        cell->btn = card.button;
        cell->txtName = card.name;
        cell->icon = card.icon;
        cell->goNotificationMark = card.badge;
        // The card's dimming with a padlock in the top left corner, clear of the badge.
        cell->lockImage = card.lock;
        const float side = 88.0f;
        // Offsets run from the card's centre: for a 270 by 380 card they are -135 + 44 + 16 = -75
        // and 190 - 44 - 16 = 130, which leaves a margin of 16 to the left and top edges.
        engine::GameObject* padlock = WidgetFactory::CreateCentred(
            "Padlock", card.lock, {side, side},
            {-cellSize.x * 0.5f + side * 0.5f + 16.0f, cellSize.y * 0.5f - side * 0.5f - 16.0f});
        engine::Image* padlockImage = WidgetFactory::AddImage(*padlock, engine::Color::White(), kRowPadlock);
        padlockImage->SetPreserveAspect(true);
        // The padlock is decoration and must not take the tap meant for the card's button.
        padlockImage->SetRaycastTarget(false);
        // The pieces held against those needed, on the card's bottom line, drawn over the dimming.
        engine::Slider* pieces =
            UIPanelParts::Bar(card.container, "Pieces", {cellSize.x - 40.0f, UICatalogueCard::BottomHeight - 8.0f},
                              {0.0f, -cellSize.y * 0.5f + UICatalogueCard::BottomHeight * 0.5f + 8.0f});
        engine::Text* count = UIPanelParts::Label(&pieces->gameObject(), "Count",
                                                  {cellSize.x - 56.0f, UICatalogueCard::BottomHeight - 8.0f}, {},
                                                  style.textSizes.small, engine::TextAnchor::MiddleCenter);
        count->SetFontStyle(engine::FontStyle::Bold);
        cell->pieceSlider = pieces;
        cell->txtPieces = count;
        // Hidden until the cell's UpdatePieces finds a piece for its entry.
        pieces->gameObject().SetActive(false);
        row->cells.emplace_back(cell);
    }
    return row;
}
