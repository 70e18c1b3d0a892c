/*
 * Keeps its own copy of the rewards and answers the scroll list from it. SetData replaces that
 * copy and then reloads the list, while the delegate methods read the count, the row height and
 * the cell contents back. The list refers to rows by index only, so the copy has to be complete
 * before the reload.
 */
#include "game/ui/reward/UIRewardScrollerController.h"

#include "game/ui/reward/UIRewardScrollerCell.h"

#include "engine/core/GameObject.h"

#include <string>

void UIRewardScrollerController::Start() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIRewardScrollerController::SetData(const std::vector<Managed::Item>& rewards) {
    _currentData.clear();
    for (const Managed::Item& reward : rewards)
        _currentData.push_back(UIRewardScrollerData{reward});
    // The rewards are stored by now, so CurrentData is right even when no list is attached.
    engine::RecyclingScrollList* list = scroller.Get();
    if (list == nullptr)
        return;
    // Filled before the list has started: it answers from now on.
    list->SetDelegate(this);
    list->ReloadData(0.0f);
}

int UIRewardScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_currentData.size());
}

float UIRewardScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIRewardScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                   int) {
    // A cell of another type fails the cast and is reported as null.
    auto* cell = dynamic_cast<UIRewardScrollerCell*>(list.GetCellView(CellIdentifier, cellTemplate));
    if (cell == nullptr)
        return nullptr;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    // With three rewards, indices 0 to 2 are filled; any other index leaves the cell's contents as
    // they were.
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_currentData.size()))
        cell->SetData(_currentData[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
