/*
 * Fills the recycling scroll list with delivery orders in two stages. LoadData copies the table
 * rows into _totalData, and SetScroller filters and sorts them against the stored orders into
 * _currentData, which the delegate methods read by index. The two events bound in Awake rerun only
 * the second stage, so the list stays empty until LoadData has run.
 */
#include "game/ui/delivery/UIDeliveryScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/delivery/UIDeliveryScrollerCell.h"

#include <algorithm>
#include <string>

void UIDeliveryScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
    BindWhileEnabled(DeliveryOrderStorage::OnRenewalOrders, [this] { SetScroller(); });
    BindWhileEnabled(UIDeliveryScrollerCell::OnUpdateDeliveryCells, [this] { SetScroller(); });
}

void UIDeliveryScrollerController::OnDestroy() {
    // Clears the delegate only while it is still this controller, so a list handed to another
    // delegate keeps that one.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIDeliveryScrollerController::LoadData() {
    _totalData.clear();
    if (AppDataManager* data = AppDataManager::Instance())
        for (const auto& row : data->Tables()->DeliveryOrder().GetList())
            if (row)
                _totalData.push_back(UIDeliveryScrollerData{row});
    SetScroller();
}

void UIDeliveryScrollerController::SetScroller() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return;
    const DeliveryOrderStorage& orders = data->Storages()->DeliveryOrder();
    std::vector<std::pair<DeliveryOrder::State, UIDeliveryScrollerData>> kept;
    for (const UIDeliveryScrollerData& entry : _totalData) {
        if (!orders.IsExistOrder(entry.tbUnit->id))
            continue;
        const DeliveryOrderStorage::OrderData* order = orders.GetOrder(entry.tbUnit->category, entry.tbUnit->id);
        if (order == nullptr || order->state == DeliveryOrder::State::Rewarded)
            continue;
        // The state is kept beside the entry so that the sort needs no further look into the
        // storage.
        kept.emplace_back(order->state, entry);
    }
    // Higher states come first, and the stable sort keeps table order within a state: rows A, B, C
    // with states 1, 2, 1 end up as B, A, C.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    _currentData.clear();
    for (auto& [state, entry] : kept)
        _currentData.push_back(std::move(entry));
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // Set again ahead of the reload, so this method does not depend on Awake having run.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

int UIDeliveryScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_currentData.size());
}

float UIDeliveryScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIDeliveryScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                     int) {
    // The cast relies on the cells named "DeliveryCell" coming from the factory given here.
    auto* cell =
        static_cast<UIDeliveryScrollerCell*>(list.GetCellView("DeliveryCell", [this](engine::GameObject& parent) {
            return UIDeliveryScrollerCell::Build(parent, rowWidth, rowHeight);
        }));
    // An index outside _currentData returns the cell without binding new data to it.
    if (cell == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(_currentData.size()))
        return cell;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    cell->SetInfoData(_currentData[static_cast<std::size_t>(dataIndex)].tbUnit);
    return cell;
}
