/*
 * Turns the visitor and animal tables into one list per tab and serves the chosen one to the
 * recycling list as grid rows. LoadData fills _dataList and ends in ReloadType, which copies one
 * list into _currentData and reloads; the row count, the row contents and the focus jumps all read
 * _currentData. The scroll list counts in rows while the data counts in entries, so
 * numberOfCellsPerRow converts between the two.
 */
#include "game/ui/collection/UICollectionScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/collection/UICollectionScrollerRow.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <string>

void UICollectionScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UICollectionScrollerController::OnDestroy() {
    // Detaches only while this object is still the delegate, so one installed by someone else in
    // the meantime stays in place.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UICollectionScrollerController::Reload() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // Set again here so that a reload works even when Awake has not yet run.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

void UICollectionScrollerController::LoadData(const std::vector<Category>& categories) {
    _dataList.clear();
    AppDataManager* data = AppDataManager::Instance();
    const TableContainer* tables = data != nullptr ? data->Tables() : nullptr;
    for (Category category : categories) {
        CollectionData entry{category, {}};
        switch (category) {
        case Category::Visitor:
            if (tables != nullptr)
                for (const auto& row : tables->Visitor().GetList())
                    if (row)
                        entry.data.push_back({row->id, Managed::Code::Visitor, Category::Visitor});
            break;
        case Category::Animal:
            if (tables != nullptr)
                for (const auto& row : tables->Animal().GetList())
                    if (row)
                        entry.data.push_back({row->id, Managed::Code::Animal, Category::Animal});
            break;
        default:
            engine::Log::Error("LoadData:: Wrong CollectionType");
            break;
        }
        // Added even for a rejected category, with an empty list, so selecting that tab shows no
        // entries.
        _dataList.push_back(std::move(entry));
    }
    ReloadType(InitilizeType);
}

void UICollectionScrollerController::ReloadType(Category type) {
    _currentType = type;
    _currentData.clear();
    // Found by category rather than by position, so a wrong category in the loaded list cannot shift the tabs.
    for (const CollectionData& entry : _dataList)
        if (entry.collectionType == type) {
            _currentData = entry.data;
            break;
        }
    // Comes last, because the reloaded list takes its rows from this delegate and must find the
    // new _currentData.
    Reload();
}

void UICollectionScrollerController::FocusCollection(int itemId) {
    for (std::size_t i = 0; i < _currentData.size(); ++i)
        if (_currentData[i].id == itemId) {
            engine::RecyclingScrollList* list = scroller.Get();
            if (list == nullptr || !list->isActiveAndEnabled() || numberOfCellsPerRow <= 0)
                return;
            // Integer division gives the row: with three cells per row, entry 7 is in row 2. The
            // check above also keeps the divisor from being 0.
            list->JumpToDataIndex(static_cast<int>(i) / numberOfCellsPerRow, 0.0f, 0.0f, true);
            return;
        }
}

int UICollectionScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_currentData.size(), numberOfCellsPerRow);
}

float UICollectionScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UICollectionScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                       int) {
    auto* row =
        static_cast<UICollectionScrollerRow*>(list.GetCellView("CollectionRow", [this](engine::GameObject& parent) {
            return UICollectionScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
        }));
    if (row == nullptr)
        return nullptr;
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // Row 2 of three cells starts at entry 6. The whole row is refilled on each request, so a
    // recycled one keeps nothing of its earlier entries.
    row->SetData(_currentData, dataIndex * numberOfCellsPerRow);
    return row;
}
