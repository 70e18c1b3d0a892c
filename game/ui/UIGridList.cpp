/*
 * Does the row arithmetic for lists whose scroll rows each hold several entries, and creates the
 * scroll list itself. RowCount and Focus must be given the same number per row, or the jump lands
 * on the wrong row.
 */
#include "game/ui/UIGridList.h"

#include "engine/sprite/Color.h"
#include "engine/ui/RectMask2D.h"
#include "vantor/UI/WidgetFactory.h"

int UIGridList::RowCount(std::size_t count, int perRow) {
    if (count == 0 || perRow <= 0)
        return 0;
    // Adding perRow - 1 before the division rounds up: 7 entries at 3 per row give 9 / 3 = 3 rows,
    // while 6 give 8 / 3 = 2.
    return static_cast<int>((count + static_cast<std::size_t>(perRow) - 1) / static_cast<std::size_t>(perRow));
}

void UIGridList::Focus(engine::RecyclingScrollList* scroller, int dataIndex, int perRow) {
    if (scroller == nullptr || dataIndex < 0 || perRow <= 0 || !scroller->isActiveAndEnabled())
        return;
    // The scroller counts rows, not entries: entry 7 at 3 per row is in row 2, counted from 0. The
    // upper end is not checked here, so the index must belong to the list.
    scroller->JumpToDataIndex(dataIndex / perRow, 0.5f, 0.5f, true);
}

engine::RecyclingScrollList* UIGridList::Create(engine::GameObject* parent, const std::string& name, float spacing,
                                                int padding) {
    engine::GameObject* object = Vantor::UI::WidgetFactory::CreateStretched(name, parent);
    // A clear image takes the drags that scroll the list; the mask keeps the rows inside it.
    Vantor::UI::WidgetFactory::AddImage(*object, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    object->AddComponent<engine::RectMask2D>();
    auto* list = object->AddComponent<engine::RecyclingScrollList>();
    list->SetSpacing(spacing);
    list->SetPadding(engine::RectOffset{padding, padding, padding, padding});
    return list;
}
