/*
 * Feeds a recycling scroll list with the staff table laid out as a grid, where the list's unit is
 * a row of several staff rather than one. LoadData copies the table's entries into _data and
 * reloads; the list then gets its row count, height and views through the delegate methods. Awake
 * has to register the delegate before those questions can arrive here.
 */
#include "game/ui/staff/UIStaffScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIGridList.h"

#include <string>

void UIStaffScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIStaffScrollerController::OnDestroy() {
    // Another object may have become the delegate since Awake, so only this object's own
    // registration is cleared.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIStaffScrollerController::LoadData() {
    _data.clear();
    if (AppDataManager* data = AppDataManager::Instance())
        for (const auto& row : data->Tables()->Staff().GetList())
            _data.push_back(UIStaffScrollerData{row});
    ReloadData();
}

void UIStaffScrollerController::ReloadData() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
}

void UIStaffScrollerController::FocusProduct(int productID) {
    int index = -1;
    // There is no break, so the last entry wins when an id repeats; index counts staff, not rows.
    for (std::size_t i = 0; i < _data.size(); ++i)
        if (_data[i].tbUnit && _data[i].tbUnit->id == productID)
            index = static_cast<int>(i);
    if (index < 0)
        return;
    UIGridList::Focus(scroller.Get(), index, numberOfCellsPerRow);
}

int UIStaffScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_data.size(), numberOfCellsPerRow);
}

float UIStaffScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIStaffScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                  int) {
    auto* row = static_cast<UIStaffScrollerRow*>(list.GetCellView("StaffRow", [this](engine::GameObject& parent) {
        return UIStaffScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
    }));
    if (row == nullptr)
        return nullptr;
    // Named by its place, so that a tap can be aimed at one row.
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // With four cells per row, row 2 starts at entry 8 and covers entries 8 to 11.
    row->SetData(_data, dataIndex * numberOfCellsPerRow);
    return row;
}
