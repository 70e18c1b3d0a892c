/*
 * Groups the store rows of each category into sections by layout and feeds them to a recycling
 * scroll list as its delegate. LoadData comes first: it measures the list, builds every category
 * and calls ReloadCategory, which copies the chosen one into _data. The list then asks back for
 * the count, heights and views, all answered from _data. A scroll position is carried across
 * rebuilds in _keptPosition, where a negative value means none is kept.
 */
#include "game/ui/store/UIStoreScrollerLayoutController.h"

#include "game/ui/store/UIStoreCellPool.h"
#include "game/ui/store/UIStorePackageController.h"
#include "game/ui/store/UIStoreScrollerLayoutCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/StoreStorage.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

bool UIStoreScrollerLayoutController::CategoryData::isContainLayout(Store::Layout layout) const {
    for (const UIStoreScrollerLayoutData& section : data)
        if (section.layout == layout)
            return true;
    return false;
}

// Zero is returned both for the first section and for a layout that is absent, so isContainLayout
// has to be asked first, as BuildCategory does.
int UIStoreScrollerLayoutController::CategoryData::GetIndexContainLayout(Store::Layout layout) const {
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i].layout == layout)
            return static_cast<int>(i);
    return 0;
}

void UIStoreScrollerLayoutController::Start() {
    BecomeDelegate();
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        list->SetLookAheadBefore(500.0f);
        list->SetLookAheadAfter(500.0f);
    }
}

// The subscription lasts only while the component is enabled, so purchases made while it is
// disabled do not trigger a reload.
void UIStoreScrollerLayoutController::OnEnable() {
    _purchaseToken = StoreStorage::OnPurchaseStoreItem.Subscribe([this](int id) { OnPurchaseSuccess(id); });
}

void UIStoreScrollerLayoutController::OnDisable() {
    StoreStorage::OnPurchaseStoreItem.Unsubscribe(_purchaseToken);
    _purchaseToken = 0;
}

void UIStoreScrollerLayoutController::OnDestroy() {
    // The list is released only if this controller is still its delegate; one set by someone else
    // is kept.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIStoreScrollerLayoutController::BecomeDelegate() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

// The result is the number of grid lines the units fill, rounded up. With a width of 1000, cells
// of 300 and 7 units there are 3 columns, and (7 + 2) / 3 gives 3 lines. A list narrower than one
// cell gives 0.
int UIStoreScrollerLayoutController::GetColumn(float scrollerWidth, float cellWidth, int unitsAmount) {
    if (cellWidth <= 0.0f)
        return 0;
    int columns = static_cast<int>(scrollerWidth / cellWidth);
    // Float division can round up to a whole number, so a last column that would not really fit is
    // taken off again.
    if (columns >= 1 && static_cast<float>(columns) * cellWidth > scrollerWidth)
        --columns;
    return columns > 0 ? (unitsAmount + columns - 1) / columns : 0;
}

int UIStoreScrollerLayoutController::GetColumn(int unitsAmount) const {
    return GetColumn(_scrollerWidth, cellWidthAndEmpty, unitsAmount);
}

UIStoreScrollerLayoutController::CategoryData
UIStoreScrollerLayoutController::BuildCategory(Store::Category category) const {
    CategoryData result;
    result.category = category;
    AppDataManager* app = AppDataManager::Instance();
    if (app == nullptr || app->Tables() == nullptr)
        return result;
    const StoreTable& store = app->Tables()->Store();
    WorldManager* world = WorldManager::Instance();
    const FacilityObject* statue = world != nullptr ? world->GetFacility(PlazaStatueLayoutCode) : nullptr;
    // Looked up once for the whole loop; gamble ticket rows are listed only while a valid statue
    // stands in the world.
    const bool hasStatue = statue != nullptr && statue->IsValid();
    for (int id : store.GetItemIDsWithCategory(category)) {
        std::shared_ptr<StoreItem> item = store.GetItemWithID(id);
        if (item == nullptr || item->TableUnit() == nullptr)
            continue;
        const std::shared_ptr<const StoreTableItemUnit>& row = item->TableUnit();
        if (UIStorePackageController::IsSoldOutSinglePurchase(id))
            continue;
        if (row->layout == Store::Layout::PlazaGambleTicket && !hasStatue)
            continue;
        if (!row->display)
            continue;
        // A row joins the section of its layout even if other layouts came between, so sections
        // keep the order of first appearance. Rows with layouts A, B, A give section A with two
        // rows, then B with one.
        if (result.isContainLayout(row->layout)) {
            result.data[static_cast<std::size_t>(result.GetIndexContainLayout(row->layout))].tbUnits.push_back(row);
            continue;
        }
        UIStoreScrollerLayoutData section;
        section.layout = row->layout;
        section.tbUnits.push_back(row);
        result.data.push_back(std::move(section));
    }
    // Heights wait until the sections are complete, since they depend on the final row count. They
    // also use _scrollerWidth, so the list must have been measured before.
    for (UIStoreScrollerLayoutData& section : result.data)
        section.Size = cellTitleHeight +
                       cellHeightAndEmpty * static_cast<float>(GetColumn(static_cast<int>(section.tbUnits.size())));
    return result;
}

void UIStoreScrollerLayoutController::LoadData(const std::vector<Store::Category>& categories,
                                               Store::Category initialCategory) {
    if (UIStoreCellPool* cells = pool.Get())
        cells->Preload(preloadNumFacilityCell);
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // The width has to be read before BuildCategory runs, because it decides the columns and
        // so each section's height.
        if (auto* rect = list->gameObject().GetComponent<engine::RectTransform>())
            _scrollerWidth = rect->rect().width;
        // Taken before the reload below replaces the content it refers to.
        _keptPosition = NormalisedPosition(*list);
    }
    _categoryDataList.clear();
    for (Store::Category category : categories)
        _categoryDataList.push_back(BuildCategory(category));
    ReloadCategory(initialCategory, false);
}

void UIStoreScrollerLayoutController::ReloadCategory(Store::Category category, bool isManual) {
    // The sections are copied. A category that was never loaded leaves the current ones in place,
    // except for the package category, which is emptied below.
    for (const CategoryData& data : _categoryDataList)
        if (data.category == category) {
            _data = data.data;
            break;
        }
    if (category == Store::Category::Package)
        _data.clear();
    BecomeDelegate();
    engine::RecyclingScrollList* list = scroller.Get();
    if (list == nullptr)
        return;
    // A manual switch starts at the top and forgets any kept position.
    if (isManual) {
        _keptPosition = -1.0f;
        list->ReloadData(0.0f);
        return;
    }
    // A rebuild passes through the empty package list; the position taken before it is the one to keep.
    const float position = _keptPosition >= 0.0f ? _keptPosition : NormalisedPosition(*list);
    list->ReloadData(position);
    // An empty reload has nothing to scroll, so the position stays kept until a reload with
    // sections has used it.
    if (!_data.empty())
        _keptPosition = -1.0f;
}

// Scrolled 300 into a size of 1200 gives 0.25. A list with no scroll size gives 0 instead of
// dividing by zero.
float UIStoreScrollerLayoutController::NormalisedPosition(const engine::RecyclingScrollList& list) {
    const float size = list.ScrollSize();
    return size > 0.0f ? list.ScrollPosition() / size : 0.0f;
}

void UIStoreScrollerLayoutController::SetScroller(bool isSet) {
    engine::RecyclingScrollList* list = scroller.Get();
    if (list == nullptr)
        return;
    list->gameObject().SetActive(isSet);
    // The list is activated before it reloads. The kept position is used here but not cleared;
    // ReloadCategory does that.
    if (isSet) {
        BecomeDelegate();
        list->ReloadData(_keptPosition >= 0.0f ? _keptPosition : NormalisedPosition(*list));
    }
}

// The views are refreshed without rebuilding the sections, so an item that has just sold out keeps
// its place until LoadData runs again.
void UIStoreScrollerLayoutController::OnPurchaseSuccess(int) {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->isActiveAndEnabled())
        list->ReloadDataKeepingPosition();
}

int UIStoreScrollerLayoutController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_data.size());
}

float UIStoreScrollerLayoutController::GetCellViewSize(engine::RecyclingScrollList&, int dataIndex) {
    return dataIndex >= 0 && dataIndex < static_cast<int>(_data.size())
               ? _data[static_cast<std::size_t>(dataIndex)].Size
               : 0.0f;
}

engine::RecyclingCellView* UIStoreScrollerLayoutController::GetCellView(engine::RecyclingScrollList& list,
                                                                        int dataIndex, int) {
    engine::RecyclingCellView* view = list.GetCellView("StoreSection", sectionTemplate);
    auto* cell = dynamic_cast<UIStoreScrollerLayoutCell*>(view);
    // The cell receives the address of an element of _data, which holds only until _data is next
    // replaced, and each replacement is followed by a reload. An index out of range returns the
    // view unfilled.
    if (cell != nullptr && dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
        cell->SetData(dataIndex, &_data[static_cast<std::size_t>(dataIndex)], pool.Get(), _scrollerWidth);
    return view;
}
