/*
 * Feeds the scroll list with rows of the fish kinds in stock. LoadData collects the aquarium rows
 * of the product table into _totalData, and ReloadScroller filters them by stock into
 * _currentData, from which the row count and the cells are taken. LoadData has to run first, or
 * there is nothing to filter. A kind that enters or leaves the stock is listed or dropped only at
 * the next ReloadScroller.
 */
#include "game/ui/aquarium/UIAquariumDisplayScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerRow.h"

#include <string>

void UIAquariumDisplayScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIAquariumDisplayScrollerController::OnDestroy() {
    // The delegate is cleared only if it is still this controller, so another one that has taken
    // over the list stays connected.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIAquariumDisplayScrollerController::Reload() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // Set again here so that a reload works even if Awake has not run yet.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

void UIAquariumDisplayScrollerController::LoadData() {
    // Null table rows are left out below, which lets ReloadScroller read tbUnit without a check.
    _totalData.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Tables() != nullptr)
        if (const auto* rows = data->Tables()->AreaProduct().GetList(Managed::AreaCode::Aquarium))
            for (const auto& row : *rows)
                if (row)
                    _totalData.push_back({row});
    // _currentData is not touched by LoadData, so this shows the last filtered list, which is
    // empty at first.
    Reload();
}

void UIAquariumDisplayScrollerController::ReloadScroller() {
    _currentData.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Storages() != nullptr)
        for (const UIAquariumDisplayScrollerData& entry : _totalData)
            if (data->Storages()->AreaProduct().GetItemAmount(entry.tbUnit->id) > 0)
                _currentData.push_back(entry);
    Reload();
    if (engine::Text* text = emptyText.Get())
        text->SetText(_currentData.empty() ? localNoAmount.GetLocalizedString() : std::string());
}

int UIAquariumDisplayScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_currentData.size(), numberOfCellsPerRow);
}

float UIAquariumDisplayScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIAquariumDisplayScrollerController::GetCellView(engine::RecyclingScrollList& list,
                                                                            int dataIndex, int) {
    // The cast holds as long as this identifier is used only for rows made by this factory.
    auto* row = static_cast<UIAquariumDisplayScrollerRow*>(
        list.GetCellView("AquariumDisplayRow", [this](engine::GameObject& parent) {
            return UIAquariumDisplayScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
        }));
    if (row == nullptr)
        return nullptr;
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // With 3 cells per row, row 2 starts at entry 6 and covers entries 6 to 8.
    row->SetData(_currentData, dataIndex * numberOfCellsPerRow);
    return row;
}
