/*
 * Supplies a link strip with the store's linked items, leaving out sold-out single purchases.
 * LoadData filters the links into _data, makes sure a page size is known, reloads the list and
 * gives the snap component the page count. While enabled, it also listens for store purchases and
 * redraws the pages, so that each cell shown works out its lock again.
 */
#include "game/ui/store/UIStoreLinkScrollerController.h"

#include "game/ui/store/UIStoreLinkScrollerCell.h"
#include "game/ui/store/UIStorePackageController.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/StoreStorage.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

void UIStoreLinkScrollerController::Start() {
    BecomeDelegate();
    // Despite its name, rowHeight takes the list's width, so that one page spans the list: a list
    // 900 wide gives pages of size 900.
    if (engine::RecyclingScrollList* list = scroller.Get())
        if (auto* rect = list->gameObject().GetComponent<engine::RectTransform>())
            rowHeight = rect->rect().width;
}

void UIStoreLinkScrollerController::OnEnable() {
    _purchaseToken = StoreStorage::OnPurchaseStoreItem.Subscribe([this](int id) { OnPurchaseSuccess(id); });
}

void UIStoreLinkScrollerController::OnDisable() {
    // The listener captures a bare this, so it must not outlive the object; OnEnable subscribes
    // afresh.
    StoreStorage::OnPurchaseStoreItem.Unsubscribe(_purchaseToken);
    _purchaseToken = 0;
}

void UIStoreLinkScrollerController::OnDestroy() {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIStoreLinkScrollerController::BecomeDelegate() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIStoreLinkScrollerController::LoadData() {
    _data.clear();
    AppDataManager* app = AppDataManager::Instance();
    if (app != nullptr && app->Tables() != nullptr)
        for (const StoreTable::ItemLink& link : app->Tables()->Store().ItemLinks()) {
            // Skipped links leave no gap, so a position in _data need not match the one in
            // ItemLinks.
            if (UIStorePackageController::IsSoldOutSinglePurchase(link.storeItemID))
                continue;
            _data.push_back({link.storeItemID, link.image, link.localDescription});
        }
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // LoadData may run before Start, so the width is measured here too, and the delegate is
        // set before the reload that depends on it.
        if (rowHeight <= 0.0f)
            if (auto* rect = list->gameObject().GetComponent<engine::RectTransform>())
                rowHeight = rect->rect().width;
        BecomeDelegate();
        list->ReloadData(0.0f);
    }
    if (ScrollerFlickSnap* snap = flickSnap.Get())
        snap->SetMaxDataElements(static_cast<int>(_data.size()));
}

void UIStoreLinkScrollerController::OnPurchaseSuccess(int) {
    // Only the drawing is refreshed; _data is not filtered again until the next LoadData.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->isActiveAndEnabled())
        list->ReloadData(0.0f);
}

int UIStoreLinkScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_data.size());
}

float UIStoreLinkScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIStoreLinkScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                      int) {
    engine::RecyclingCellView* view = list.GetCellView("StoreLink", cellTemplate);
    auto* cell = dynamic_cast<UIStoreLinkScrollerCell*>(view);
    // A view of another type, or an index outside _data, goes back to the list unfilled.
    if (cell == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size()))
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
