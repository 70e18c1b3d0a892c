/*
 * Supplies the factory grid with rows of several recipes each. LoadData gathers all recipes,
 * SetScroller narrows them to one category and reloads the list, and GetCellView hands each row
 * the shared list with its starting index. LoadData must come first, or the filter has nothing to
 * work on.
 */
#include "game/ui/factory/UIFactoryScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/factory/UIFactoryScrollerRow.h"

#include <string>

void UIFactoryScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIFactoryScrollerController::OnDestroy() {
    // Lets go of the list only if no other delegate has replaced this one.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIFactoryScrollerController::LoadData() {
    // Clearing first keeps a repeated load from doubling the recipes. Null rows are dropped here,
    // which is why SetScroller can read tbUnit without a check.
    _totalData.clear();
    if (AppDataManager* data = AppDataManager::Instance())
        for (const auto& row : data->Tables()->ItemMaking().GetList())
            if (row)
                _totalData.push_back(UIFactoryScrollerData{row});
}

void UIFactoryScrollerController::SetScroller(ItemMaking::Category category) {
    _currentData.clear();
    for (const UIFactoryScrollerData& entry : _totalData)
        if (entry.tbUnit->category == category)
            _currentData.push_back(entry);
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

int UIFactoryScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_currentData.size(), numberOfCellsPerRow);
}

float UIFactoryScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIFactoryScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                    int) {
    // The static cast relies on the name "FactoryRow" being used only with this builder, so pooled
    // views under it are factory rows.
    auto* row = static_cast<UIFactoryScrollerRow*>(list.GetCellView("FactoryRow", [this](engine::GameObject& parent) {
        return UIFactoryScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
    }));
    if (row == nullptr)
        return nullptr;
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // Turns a row number into the index of its first recipe: with three cells per row, row 2
    // starts at recipe 6.
    row->SetData(_currentData, dataIndex * numberOfCellsPerRow);
    return row;
}
