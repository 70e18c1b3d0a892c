/*
 * Serves the product grid to a recycling list, which sees rows rather than single products.
 * LoadData caches the entries of each area, ReloadArea copies one area's entries into the shown
 * list and reloads, and the list then asks back through the delegate methods for row count, height
 * and views. A reused row view is refilled from the shown list, so a change to that list has to be
 * followed by a reload.
 */
#include "game/ui/product/UIAreaProductScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/product/UIAreaProductScrollerRow.h"

#include <string>

void UIAreaProductScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIAreaProductScrollerController::OnDestroy() {
    // Lets go of the list only while this controller is still its delegate, so a delegate set by
    // someone else stays in place.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIAreaProductScrollerController::LoadData(const std::vector<Managed::AreaCode>& areaCodes,
                                               Managed::AreaCode initialAreaCode) {
    _areaDataList.clear();
    AppDataManager* data = AppDataManager::Instance();
    for (Managed::AreaCode areaCode : areaCodes) {
        // An area without table rows still gets an empty entry, so choosing it empties the grid.
        AreaData area{areaCode, {}};
        if (data != nullptr)
            if (const auto* rows = data->Tables()->AreaProduct().GetList(areaCode))
                for (const auto& row : *rows)
                    area.data.push_back(UIAreaProductScrollerData{row});
        _areaDataList.push_back(std::move(area));
    }
    ReloadArea(initialAreaCode);
}

void UIAreaProductScrollerController::ReloadArea(Managed::AreaCode areaCode) {
    for (const AreaData& area : _areaDataList)
        if (area.areaCode == areaCode) {
            _data = area.data;
            break;
        }
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
}

void UIAreaProductScrollerController::FocusProduct(int productID) {
    int index = -1;
    for (std::size_t i = 0; i < _data.size(); ++i)
        if (_data[i].tbUnit && _data[i].tbUnit->id == productID)
            index = static_cast<int>(i);
    if (index >= 0)
        UIGridList::Focus(scroller.Get(), index, numberOfCellsPerRow);
}

int UIAreaProductScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_data.size(), numberOfCellsPerRow);
}

float UIAreaProductScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIAreaProductScrollerController::GetCellView(engine::RecyclingScrollList& list,
                                                                        int dataIndex, int) {
    // The cast holds because rows under this identifier are built by the lambda below.
    auto* row =
        static_cast<UIAreaProductScrollerRow*>(list.GetCellView("AreaProductRow", [this](engine::GameObject& parent) {
            return UIAreaProductScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
        }));
    if (row == nullptr)
        return nullptr;
    // Named by its place, so that a tap can be aimed at one row.
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // dataIndex counts rows: with four cells a row, row 2 starts at entry 8.
    row->SetData(_data, dataIndex * numberOfCellsPerRow);
    return row;
}
