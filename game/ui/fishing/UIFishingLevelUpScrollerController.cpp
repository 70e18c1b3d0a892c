/*
 * Feeds the scroll list with rows of owned aquarium fish. LoadData picks the aquarium rows from
 * the product table, ReloadScroller narrows them to those with a positive amount in storage, and
 * both then make the list reload. The list calls back to its delegate for the row count, the row
 * height and the row views, which draw on the narrowed list. LoadData has to run first, or
 * ReloadScroller finds nothing to narrow.
 */
#include "game/ui/fishing/UIFishingLevelUpScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerRow.h"

#include <string>

void UIFishingLevelUpScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIFishingLevelUpScrollerController::OnDestroy() {
    // Only its own registration is removed: another delegate set on the list since then stays.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIFishingLevelUpScrollerController::Reload() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // Set again here, so a reload does not depend on Awake having run.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

void UIFishingLevelUpScrollerController::LoadData() {
    _totalData.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Tables() != nullptr)
        for (const AreaProductTable::Row& row : data->Tables()->AreaProduct().GetList())
            if (row && row->areaCode == Managed::AreaCode::Aquarium)
                _totalData.push_back({row});
    Reload();
}

void UIFishingLevelUpScrollerController::ReloadScroller() {
    _currentData.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Storages() != nullptr)
        for (const UIFishingLevelUpScrollerData& entry : _totalData)
            if (data->Storages()->AreaProduct().GetItemAmount(entry.tbUnit->id) > 0)
                _currentData.push_back({entry.tbUnit});
    if (engine::Text* empty = noAmoText.Get())
        empty->gameObject().SetActive(_currentData.empty());
    Reload();
}

int UIFishingLevelUpScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_currentData.size(), numberOfCellsPerRow);
}

float UIFishingLevelUpScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIFishingLevelUpScrollerController::GetCellView(engine::RecyclingScrollList& list,
                                                                           int dataIndex, int) {
    auto* row = static_cast<UIFishingLevelUpScrollerRow*>(
        list.GetCellView("FishingLevelUpRow", [this](engine::GameObject& parent) {
            return UIFishingLevelUpScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
        }));
    if (row == nullptr)
        return nullptr;
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // With three cells to a row, row 2 starts at entry 6; if 7 fish are owned, its first cell is
    // filled and the other two are cleared.
    row->SetData(_currentData, dataIndex * numberOfCellsPerRow);
    return row;
}
