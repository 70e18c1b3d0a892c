/*
 * Feeds the recycling list from two vectors: _totalData holds the fishing rows of the table,
 * _currentData the owned ones of the kind on show. LoadData must run before SetScroller, which
 * filters the first into the second. Each then reloads the list, which takes its row count, height
 * and filled rows from the delegate methods here.
 */
#include "game/ui/fishing/UIFishingScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/fishing/UIFishingScrollerRow.h"

#include <string>

void UIFishingScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIFishingScrollerController::OnDestroy() {
    // Steps down only while still the delegate, so a successor set on the same list is left in
    // place.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIFishingScrollerController::Reload() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // Set again here so that a reload does not depend on Awake having run.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

void UIFishingScrollerController::LoadData() {
    _totalData.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Tables() != nullptr)
        for (Managed::ConsumablesCode code :
             {Managed::ConsumablesCode::FishingLine, Managed::ConsumablesCode::FishingBait,
              Managed::ConsumablesCode::FishingStone})
            if (const auto rows = data->Tables()->Consumables().GetList(code))
                for (const ConsumablesTable::Row& row : *rows)
                    if (row)
                        _totalData.push_back({row});
    Reload();
}

// Ownership is tested only during this call, so a later change in amounts needs another call to
// show. Without storages the grid is empty.
void UIFishingScrollerController::SetScroller(Managed::ConsumablesCode code) {
    _currentData.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Storages() != nullptr)
        for (const UIFishingScrollerData& entry : _totalData)
            if (entry.tbUnit->consumablesCode == code && data->Storages()->Consumables().HasAmount(entry.tbUnit->id, 1))
                _currentData.push_back(entry);
    Reload();
}

int UIFishingScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_currentData.size(), numberOfCellsPerRow);
}

float UIFishingScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIFishingScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                    int) {
    // The cast relies on the "FishingRow" factory building nothing but UIFishingScrollerRow. A row
    // gets its number of cells when built, so changing numberOfCellsPerRow later leaves existing
    // rows at their old width.
    auto* row = static_cast<UIFishingScrollerRow*>(list.GetCellView("FishingRow", [this](engine::GameObject& parent) {
        return UIFishingScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
    }));
    if (row == nullptr)
        return nullptr;
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // With three cells per row, row 2 starts at entry 6.
    row->SetData(_currentData, dataIndex * numberOfCellsPerRow);
    return row;
}
