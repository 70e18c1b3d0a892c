/*
 * Feeds a recycling list with the store's package rows. LoadData filters the table into _data,
 * makes this object the list's delegate and reloads; the list then calls back for the cell count,
 * the row size and a drawn cell. SetScroller shows or hides the list and redraws it from the _data
 * already there. A purchase event redraws without filtering again, so a row just sold out stays in
 * _data until the next LoadData.
 */
#include "game/ui/store/UIStorePackageController.h"

#include "game/ui/store/UIStorePackageScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/StoreStorage.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"

#include <string>

// True needs a purchase limit of exactly 1 with no season or period beside it, and the item sold
// out. A sold-out row with a limit of 3 gives false and stays listed, as does a limit of 1 with a
// period. An unknown id or missing tables give false too.
bool UIStorePackageController::IsSoldOutSinglePurchase(int id) {
    AppDataManager* app = AppDataManager::Instance();
    std::shared_ptr<StoreItem> item =
        app != nullptr && app->Tables() != nullptr ? app->Tables()->Store().GetItemWithID(id) : nullptr;
    if (item == nullptr || item->TableUnit() == nullptr)
        return false;
    const StoreTableItemUnit& row = *item->TableUnit();
    return row.HasLimited(Store::LimitedKind::PurchaseCount) && row.limit.purchaseCount == 1 &&
           !row.HasLimited(Store::LimitedKind::Season) && !row.HasLimited(Store::LimitedKind::Period) &&
           item->IsSoldout();
}

void UIStorePackageController::Start() {
    BecomeDelegate();
}

void UIStorePackageController::OnEnable() {
    _purchaseToken = StoreStorage::OnPurchaseStoreItem.Subscribe([this](int id) { OnPurchaseSuccess(id); });
}

void UIStorePackageController::OnDisable() {
    StoreStorage::OnPurchaseStoreItem.Unsubscribe(_purchaseToken);
    _purchaseToken = 0;
}

void UIStorePackageController::OnDestroy() {
    // Cleared just where the delegate is still this object, so a list handed to another delegate
    // keeps it.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIStorePackageController::BecomeDelegate() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIStorePackageController::LoadData() {
    _data.clear();
    AppDataManager* app = AppDataManager::Instance();
    if (app != nullptr && app->Tables() != nullptr) {
        const StoreTable& store = app->Tables()->Store();
        for (int id : store.GetItemIDsWithCategory(Store::Category::Package)) {
            std::shared_ptr<StoreItem> item = store.GetItemWithID(id);
            if (item == nullptr || item->TableUnit() == nullptr || !item->TableUnit()->display ||
                IsSoldOutSinglePurchase(id))
                continue;
            _data.push_back({item->TableUnit()});
        }
    }
    // ReloadData asks the delegate for its cells, so this must be the delegate first; LoadData
    // thus does not depend on Start having run.
    BecomeDelegate();
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
}

void UIStorePackageController::SetScroller(bool isSet, bool isManual) {
    engine::RecyclingScrollList* list = scroller.Get();
    if (list == nullptr)
        return;
    list->gameObject().SetActive(isSet);
    if (!isSet)
        return;
    BecomeDelegate();
    if (isManual)
        list->ReloadData(0.0f);
    else
        list->ReloadDataKeepingPosition();
}

void UIStorePackageController::OnPurchaseSuccess(int) {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->isActiveAndEnabled())
        list->ReloadDataKeepingPosition();
}

int UIStorePackageController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_data.size());
}

float UIStorePackageController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIStorePackageController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                 int) {
    engine::RecyclingCellView* view = list.GetCellView("StorePackage", cellTemplate);
    auto* cell = dynamic_cast<UIStorePackageScrollerCell*>(view);
    // An index outside _data gets the view back undrawn.
    if (cell == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size()))
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
