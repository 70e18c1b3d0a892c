/*
 * Holds the whole dress table and a filtered list of one staff member's owned dresses, and serves
 * the filtered one to a recycling scroll list. LoadData has to run before SetScroller, because
 * SetScroller filters what LoadData copied. After a reload the scroll list calls back for the row
 * count, the row height and the row views, so its indices count rows and not dresses.
 */
#include "game/ui/staff/UIStaffDressScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/staff/UIStaffDressScrollerRow.h"

#include <string>

void UIStaffDressScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIStaffDressScrollerController::OnDestroy() {
    // Another delegate may have taken over the list since Awake. Clearing only this controller's
    // own registration leaves that one working and still keeps the list from calling a destroyed
    // object.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIStaffDressScrollerController::LoadData() {
    _totalData.clear();
    if (AppDataManager* data = AppDataManager::Instance())
        for (const auto& row : data->Tables()->StaffDress().GetList())
            _totalData.push_back(UIStaffDressScrollerData{row});
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
}

// Ownership is checked at the time of the call, so a dress gained afterwards appears only after
// another call.
void UIStaffDressScrollerController::SetScroller(Staff::Code code) {
    _currentStaffData.clear();
    AppDataManager* data = AppDataManager::Instance();
    for (const UIStaffDressScrollerData& entry : _totalData)
        if (entry.tbUnit && entry.tbUnit->staffCode == code && data != nullptr &&
            data->Storages()->Staff().ExistDress(entry.tbUnit->id))
            _currentStaffData.push_back(entry);
    if (engine::Text* guide = guideText.Get())
        guide->SetText(_currentStaffData.empty() ? dontHaveDresstext.GetLocalizedString() : std::string());
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
}

int UIStaffDressScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_currentStaffData.size(), numberOfCellsPerRow);
}

float UIStaffDressScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIStaffDressScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                       int) {
    auto* row = static_cast<UIStaffDressScrollerRow*>(list.GetCellView("DressRow", [this](engine::GameObject& parent) {
        return UIStaffDressScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
    }));
    if (row == nullptr)
        return nullptr;
    // Named by its place, so that a tap can be aimed at one row.
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // Turns a row index into an entry index: with three cells a row, row 2 starts at entry 6.
    row->SetData(_currentStaffData, dataIndex * numberOfCellsPerRow);
    return row;
}
