/*
 * Shows the stories of one staff member at a time as a scrolling grid. LoadData keeps the whole
 * story table in _totalData, and SetScroller filters it into _currentStaffData, the vector that
 * the delegate methods read. LoadData therefore has to run before SetScroller, or the filter finds
 * nothing.
 */
#include "game/ui/staff/UIStaffStoryScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/staff/UIStaffStoryScrollerRow.h"

#include <string>

void UIStaffStoryScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIStaffStoryScrollerController::OnDestroy() {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIStaffStoryScrollerController::LoadData() {
    _totalData.clear();
    if (AppDataManager* data = AppDataManager::Instance())
        for (const auto& row : data->Tables()->StaffStory().GetList())
            _totalData.push_back(UIStaffStoryScrollerData{row});
    // This reload still draws _currentStaffData, which LoadData leaves alone; newly loaded rows
    // show only after the next SetScroller.
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
}

void UIStaffStoryScrollerController::SetScroller(Staff::Code code) {
    _currentStaffData.clear();
    // Entries hold shared pointers, so filtering copies references to the table rows, not the
    // stories themselves.
    for (const UIStaffStoryScrollerData& entry : _totalData)
        if (entry.tbUnit && entry.tbUnit->staffCode == code)
            _currentStaffData.push_back(entry);
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
}

int UIStaffStoryScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    // At three per row, seven stories need three rows, the last with a single filled cell.
    return UIGridList::RowCount(_currentStaffData.size(), numberOfCellsPerRow);
}

float UIStaffStoryScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIStaffStoryScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                       int) {
    // The static cast relies on "StoryRow" standing for this row type alone within the list.
    auto* row = static_cast<UIStaffStoryScrollerRow*>(list.GetCellView("StoryRow", [this](engine::GameObject& parent) {
        return UIStaffStoryScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
    }));
    if (row == nullptr)
        return nullptr;
    // Named by its place, so that a tap can be aimed at one row.
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    row->SetData(_currentStaffData, dataIndex * numberOfCellsPerRow);
    return row;
}
