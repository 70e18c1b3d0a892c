/*
 * Joins the rows of three tables into one flat list of portraits and serves it to the recycling
 * list row by row. LoadData fills the list and reloads the grid, which then calls the delegate
 * methods. Portraits not owned are listed too; the cells decide how to show them.
 */
#include "game/ui/profile/UIEditIconScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/profile/UIEditIconScrollerRow.h"

#include <string>

void UIEditIconScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIEditIconScrollerController::OnDestroy() {
    // Another delegate set in the meantime is left alone.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIEditIconScrollerController::LoadData() {
    _data.clear();
    AppDataManager* app = AppDataManager::Instance();
    if (app != nullptr && app->Tables() != nullptr) {
        const TableContainer& tables = *app->Tables();
        // The three tables have different row types, hence the generic lambda. Null rows are
        // skipped, so a position in the list need not match one in a table.
        const auto add = [this](const auto& rows) {
            for (const auto& row : rows)
                if (row)
                    _data.push_back({row->code, row->id, row->icon, row->localName});
        };
        // The order of these calls is the order in the grid. The groups follow each other without
        // a gap, so one row can hold the last staff members and the first dresses.
        add(tables.Staff().GetList());
        add(tables.StaffDress().GetList());
        add(tables.Visitor().GetList());
    }
    // The list may be filled while its view is still hidden, before this controller has woken.
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        list->SetDelegate(this);
        // Reloads even when the tables are missing, so the grid then shows no old entries.
        list->ReloadData(0.0f);
    }
}

int UIEditIconScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    // The list's cells are whole rows here, not single portraits.
    return UIGridList::RowCount(_data.size(), numberOfCellsPerRow);
}

float UIEditIconScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIEditIconScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                     int) {
    auto* row = static_cast<UIEditIconScrollerRow*>(list.GetCellView("IconRow", [this](engine::GameObject& parent) {
        return UIEditIconScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
    }));
    if (row == nullptr)
        return nullptr;
    // Named by its place, so that a tap can be aimed at one row.
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // With four portraits a row, row 3 is filled from entry 12 on.
    row->SetData(_data, dataIndex * numberOfCellsPerRow);
    return row;
}
