/*
 * Keeps the entries of the area strip with their selection and serves them to the scroll list.
 * LoadData builds the entries and focuses the first area; after that the selection changes either
 * through FocusArea, which stays silent, or through a tap, which calls the stored callback. The
 * selection lives in the entries, not in the cells, so each change is followed by a reload that
 * recolours the visible cells.
 */
#include "game/ui/item/UIAreaScrollerController.h"

#include "game/ui/item/UIAreaScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"

void UIAreaScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIAreaScrollerController::OnDestroy() {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIAreaScrollerController::LoadData(const std::vector<Managed::AreaCode>& areaCodeList,
                                        Managed::AreaCode initialAreaCode,
                                        std::function<void(Managed::AreaCode)> cbUpdateArea) {
    _data.clear();
    const TableContainer* tables =
        AppDataManager::Instance() != nullptr ? AppDataManager::Instance()->Tables() : nullptr;
    // A code without a table row still gets an entry, so entry i matches areaCodeList[i]. Such an
    // entry can be tapped but reports no area.
    for (Managed::AreaCode code : areaCodeList) {
        UIAreaScrollerData entry;
        if (tables != nullptr)
            entry.tbUnit = tables->Area().GetUnit(code);
        _data.push_back(std::move(entry));
    }
    _cbUpdateArea = std::move(cbUpdateArea);
    FocusArea(initialAreaCode);
}

void UIAreaScrollerController::Select(int dataIndex) {
    // Sets the flags of all entries in one pass, so at most one is on: with three entries, index 1
    // gives off, on, off.
    for (int i = 0; i < static_cast<int>(_data.size()); ++i)
        _data[i].isOn = i == dataIndex;
}

void UIAreaScrollerController::ReloadKeepingPosition() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadDataKeepingPosition();
}

void UIAreaScrollerController::FocusArea(Managed::AreaCode areaCode) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(_data.size()) && found < 0; ++i)
        if (_data[i].tbUnit != nullptr && _data[i].tbUnit->areaCode == areaCode)
            found = i;
    // An area that is not in the strip leaves selection and position as they were.
    if (found < 0)
        return;
    Select(found);
    ReloadKeepingPosition();
    // A hidden strip takes the selection and the reload but does not jump.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->isActiveAndEnabled())
        list->JumpToDataIndex(found, 0.5f, 0.5f, true);
}

Managed::AreaCode UIAreaScrollerController::GetCurrentAreaCode() const {
    for (const UIAreaScrollerData& entry : _data)
        if (entry.isOn)
            return entry.tbUnit != nullptr ? entry.tbUnit->areaCode : Managed::AreaCode::None;
    return Managed::AreaCode::None;
}

void UIAreaScrollerController::OnClickCell(int dataIndex, int) {
    // A tap on the selected area ends here, so the callback is not run again for the same area.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size()) || _data[dataIndex].isOn)
        return;
    // Selected before the callback, so GetCurrentAreaCode already gives the new area inside it.
    Select(dataIndex);
    if (_cbUpdateArea && _data[dataIndex].tbUnit != nullptr)
        _cbUpdateArea(_data[dataIndex].tbUnit->areaCode);
    ReloadKeepingPosition();
}

int UIAreaScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_data.size());
}

float UIAreaScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return cellWidth;
}

engine::RecyclingCellView* UIAreaScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                 int) {
    auto* cell = dynamic_cast<UIAreaScrollerCell*>(list.GetCellView(std::string(CellIdentifier), cellTemplate));
    if (cell == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size()))
        return cell;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    // The cell may outlive this controller, so it holds a handle and a late tap does nothing.
    engine::Handle<UIAreaScrollerController> self(this);
    cell->SetData(_data[dataIndex], [self](int index, int cellIndex) {
        if (UIAreaScrollerController* controller = self.Get())
            controller->OnClickCell(index, cellIndex);
    });
    return cell;
}
