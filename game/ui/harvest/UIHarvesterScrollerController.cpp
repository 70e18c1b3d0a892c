/*
 * Fills a recycling scroll list with the crops that one harvester grows and the player holds.
 * LoadData gathers the farm's rows, SetScroller filters them for a harvester and reloads the list,
 * and the list then asks back for the row count, the row height and the row views. LoadData has to
 * run before SetScroller, since the filter reads only what it gathered.
 */
#include "game/ui/harvest/UIHarvesterScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/HarvesterTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/harvest/UIHarvesterScrollerRow.h"

#include <algorithm>
#include <string>

void UIHarvesterScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

// The list is let go only while this controller is still its delegate, so a delegate set later by
// someone else stays in place.
void UIHarvesterScrollerController::OnDestroy() {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIHarvesterScrollerController::LoadData() {
    _totalData.clear();
    if (AppDataManager* data = AppDataManager::Instance())
        if (const auto* rows = data->Tables()->AreaProduct().GetList(Managed::AreaCode::Farm))
            for (const auto& row : *rows)
                if (row && row->areaCode == Managed::AreaCode::Farm)
                    _totalData.push_back(UIHarvesterScrollerData{row});
}

int UIHarvesterScrollerController::SetScroller(int harvesterFacilityID) {
    _currentData.clear();
    AppDataManager* data = AppDataManager::Instance();
    // An unknown id and a facility that is no harvester both end as null here; the grid is then
    // emptied and 0 returned.
    const auto harvester =
        data != nullptr
            ? std::dynamic_pointer_cast<HarvesterTableUnit>(data->Tables()->Facility().GetUnit(harvesterFacilityID))
            : nullptr;
    if (harvester)
        for (const UIHarvesterScrollerData& entry : _totalData) {
            const int id = entry.tbUnit->id;
            const bool grown = std::find(harvester->areaProductIDs.begin(), harvester->areaProductIDs.end(), id) !=
                               harvester->areaProductIDs.end();
            // Holding a crop means having a storage entry for it; the amount in that entry is not
            // looked at.
            if (grown && data->Storages()->AreaProduct().GetItem(id) != nullptr)
                _currentData.push_back(entry);
        }
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // Set again before the reload, so the list asks this controller even if Awake has not run
        // yet.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
    return static_cast<int>(_currentData.size());
}

int UIHarvesterScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_currentData.size(), numberOfCellsPerRow);
}

float UIHarvesterScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIHarvesterScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                      int) {
    auto* row =
        static_cast<UIHarvesterScrollerRow*>(list.GetCellView("HarvesterRow", [this](engine::GameObject& parent) {
            return UIHarvesterScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
        }));
    if (row == nullptr)
        return nullptr;
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // The row index becomes an entry index: with 3 cells per row, row 2 starts at entry 6 and
    // covers entries 6 to 8.
    row->SetData(_currentData, dataIndex * numberOfCellsPerRow);
    return row;
}
