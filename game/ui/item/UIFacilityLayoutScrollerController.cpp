/*
 * Builds the facility list entries per area, supplies them to the recycling list and runs the
 * expand and collapse animation. LoadData creates the entries and ReloadArea picks the area shown;
 * the list then asks back for count, sizes and views. A cell reports a click to InitializeTween,
 * its animation steps to TweenUpdated and its end to TweenEnd. The shown list and the area list
 * share the same entry objects, so an entry keeps its expanded state when the area changes and
 * comes back.
 */
#include "game/ui/item/UIFacilityLayoutScrollerController.h"

#include "game/ui/item/UIFacilityCell.h"
#include "game/ui/item/UIFacilityLayoutScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

void UIFacilityLayoutScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        list->SetDelegate(this);
        list->SetLookAheadBefore(LookAhead);
        list->SetLookAheadAfter(LookAhead);
    }
}

void UIFacilityLayoutScrollerController::OnEnable() {
    // Before LoadData has run there is nothing to lay out, so enabling the component early does
    // not touch the list.
    if (_loaded)
        if (engine::RecyclingScrollList* list = scroller.Get())
            list->ReloadDataKeepingPosition();
}

void UIFacilityLayoutScrollerController::OnDestroy() {
    // The delegate is cleared only while it is still this controller, so one set by someone else
    // in the meantime stays.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

// Counts the whole cells that fit in one row: a width of 700 with cells of 224 gives 3. Returns 0
// when the cell width is not positive or not even one cell fits.
int UIFacilityLayoutScrollerController::Columns() const {
    if (cellWidthAndEmpty <= 0.0f)
        return 0;
    int columns = static_cast<int>(_scrollerWidth / cellWidthAndEmpty);
    // The float division can round up to a whole number, which would count a column that does not
    // quite fit; multiplying back detects this.
    if (columns >= 1 && columns * cellWidthAndEmpty > _scrollerWidth)
        columns -= 1;
    return columns;
}

int UIFacilityLayoutScrollerController::GetColumn(int unitsAmount) const {
    const int columns = Columns();
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, and 0 cells give 0. Without
    // columns the answer is 0, which avoids dividing by zero.
    return columns > 0 ? (unitsAmount + columns - 1) / columns : 0;
}

void UIFacilityLayoutScrollerController::LoadData(const std::vector<Managed::AreaCode>& areaCodes,
                                                  Managed::AreaCode initialAreaCode) {
    if (LoadedObjectManager* loaded = LoadedObjectManager::Instance(); loaded != nullptr && facilityCellTemplate)
        loaded->Load(std::string(UIFacilityCell::PoolName), facilityCellTemplate, preloadNumFacilityCell);
    else
        engine::Log::Error(engine::Format("{0}::{1}: the facility cells have no pool",
                                          "UIFacilityLayoutScrollerController", "LoadData"));

    // The width has to be known before the entries are built, because a group's collapsed size
    // depends on the number of columns.
    _scrollerWidth = 0.0f;
    if (engine::RecyclingScrollList* list = scroller.Get())
        if (const auto* rect = list->gameObject().GetComponent<engine::RectTransform>())
            _scrollerWidth = rect->rect().width;
    if (_scrollerWidth <= 0.0f)
        _scrollerWidth = defaultWidth;

    _areaDataList.clear();
    const TableContainer* tables =
        AppDataManager::Instance() != nullptr ? AppDataManager::Instance()->Tables() : nullptr;
    for (Managed::AreaCode area : areaCodes) {
        AreaData areaData{area, {}};
        std::shared_ptr<UIFacilityLayoutScrollerData> group;
        const auto* slots = tables != nullptr ? tables->FacilityLayout().GetList(area) : nullptr;
        if (slots != nullptr)
            for (const auto& slot : *slots) {
                if (slot == nullptr)
                    continue;
                if (!slot->layoutGroup) {
                    auto entry = std::make_shared<UIFacilityLayoutScrollerData>();
                    entry->tbUnit = slot;
                    // A collapsed slot is one row plus the title, so 314 + 100 = 414 with the
                    // default sizes.
                    entry->collapsedSize = cellHeightAndEmpty + cellTitleHeight;
                    entry->tweenType = cellTweenType;
                    entry->tweenTimeExpand = tweenTimeExpand;
                    entry->tweenTimeCollapse = tweenTimeCollapse;
                    areaData.data.push_back(std::move(entry));
                    continue;
                }
                // The group entry is added when the area's first grouped slot turns up, which
                // fixes its place in the list. Later grouped slots reach it through the shared
                // pointer.
                if (group == nullptr) {
                    group = std::make_shared<UIFacilityLayoutScrollerData>();
                    group->isLayoutGroup = true;
                    group->tweenType = cellTweenType;
                    group->tweenTimeExpand = tweenTimeExpand;
                    group->tweenTimeCollapse = tweenTimeCollapse;
                    areaData.data.push_back(group);
                }
                group->tbUnits.push_back(slot);
            }
        // The size can only be worked out once all grouped slots are collected: 7 slots in 3
        // columns take 3 rows, so 3 * 314 + 100 = 1042 with the default sizes.
        if (group != nullptr)
            group->collapsedSize =
                cellHeightAndEmpty * static_cast<float>(GetColumn(static_cast<int>(group->tbUnits.size()))) +
                cellTitleHeight;
        // An area without slots is stored too, so that switching to it shows an empty list and not
        // the previous area's entries.
        _areaDataList.push_back(std::move(areaData));
    }
    _loaded = true;
    ReloadArea(initialAreaCode);
}

// An area that was not loaded leaves the entries and ShownArea as they are; the list is still
// reloaded.
void UIFacilityLayoutScrollerController::ReloadArea(Managed::AreaCode areaCode) {
    for (const AreaData& area : _areaDataList)
        if (area.areaCode == areaCode) {
            _data = area.data;
            _shownArea = areaCode;
            break;
        }
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
}

// Searches the shown area only. A slot inside a group leads to the index of the group entry, and a
// slot that is not found leaves the list where it is.
void UIFacilityLayoutScrollerController::FocusLayout(FacilityLayout::Code layoutCode) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(_data.size()) && found < 0; ++i) {
        const UIFacilityLayoutScrollerData& entry = *_data[i];
        if (!entry.isLayoutGroup && entry.tbUnit != nullptr && entry.tbUnit->layoutCode == layoutCode)
            found = i;
        if (entry.isLayoutGroup)
            for (const auto& slot : entry.tbUnits)
                if (slot != nullptr && slot->layoutCode == layoutCode)
                    found = i;
    }
    if (found < 0)
        return;
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->isActiveAndEnabled())
        list->JumpToDataIndex(found, 0.5f, 0.5f, true);
}

// Flips the entry between collapsed and expanded, reloads the list and starts the animation on the
// entry's view. Without an ease the new size applies at once and no tween callbacks are needed.
void UIFacilityLayoutScrollerController::InitializeTween(int dataIndex, int cellViewIndex, float expandedSize) {
    engine::RecyclingScrollList* list = scroller.Get();
    if (list == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size()))
        return;
    UIFacilityLayoutScrollerData& entry = *_data[dataIndex];
    // A second tap while the entry still moves waits for the end of the first.
    if (entry.animatedSize >= 0.0f)
        return;
    entry.expandedSize = expandedSize;
    entry.isExpanded = !entry.isExpanded;

    // The entry stays where it was on the screen while everything is laid out again.
    const float cellStart = list->GetCellStart(dataIndex);
    // Both values must be read before the reload. An entry starting at 900 with the scroll at 700
    // sits 200 below the top, and afterwards the scroll becomes its new start minus 200.
    const float scrollPosition = list->ScrollPosition();
    const bool animated = entry.tweenType != engine::Ease::Unset;
    // isExpanded already holds the new state, so this picks the old size: the reload below lays
    // the entry out where the animation starts.
    if (animated)
        entry.animatedSize = entry.isExpanded ? entry.collapsedSize : entry.expandedSize;
    _lastPadderSize = list->trailingPadder();
    _lastPadderActive = _lastPadderSize != 0.0f;
    // Gives the list its final height from the start. Growing from 414 to 1042 adds 628 to the
    // padder, and TweenUpdated takes that back step by step.
    if (animated)
        list->SetTrailingPadder(_lastPadderSize +
                                (entry.isExpanded ? entry.SizeDifference() : -entry.SizeDifference()));
    list->ReloadData(0.0f);
    list->SetScrollPosition(list->GetCellStart(dataIndex) - (cellStart - scrollPosition));
    if (!animated)
        return;
    // Looked up after the reload, since views may be assigned anew. Without a view no animation
    // would ever end, and animatedSize would block every later tap, so the end is run directly.
    if (auto* view = dynamic_cast<UIFacilityLayoutScrollerCell*>(list->GetCellViewAtDataIndex(dataIndex)))
        view->BeginTween();
    else
        TweenEnd(dataIndex, cellViewIndex);
}

void UIFacilityLayoutScrollerController::ReloadKeepingScroll() {
    engine::RecyclingScrollList* list = scroller.Get();
    if (list == nullptr)
        return;
    // Saved before the reload and put back after it, so that a size change in the middle of an
    // animation does not move the list.
    const float position = list->ScrollPosition();
    list->ReloadData(0.0f);
    list->SetScrollPosition(position);
}

// The padder gives up what the entry gained in this step, which keeps the sum of both constant.
// The reload asks GetCellViewSize for the size, so animatedSize must hold the new step before this
// is called.
void UIFacilityLayoutScrollerController::TweenUpdated(int, int, float, float delta) {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetTrailingPadder(list->trailingPadder() - delta);
    ReloadKeepingScroll();
}

void UIFacilityLayoutScrollerController::TweenEnd(int dataIndex, int) {
    // A negative value makes ShownSize return the resting size and lets InitializeTween accept
    // taps again. It has to be set before the reload, which reads the size.
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
        _data[dataIndex]->animatedSize = -1.0f;
    // Restores the padder saved at the start instead of trusting the sum of the steps, so rounding
    // leaves no remainder.
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetTrailingPadder(_lastPadderActive ? _lastPadderSize : 0.0f);
    ReloadKeepingScroll();
}

int UIFacilityLayoutScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_data.size());
}

float UIFacilityLayoutScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size()))
        return 0.0f;
    return _data[dataIndex]->ShownSize();
}

engine::RecyclingCellView* UIFacilityLayoutScrollerController::GetCellView(engine::RecyclingScrollList& list,
                                                                           int dataIndex, int) {
    auto* cell =
        dynamic_cast<UIFacilityLayoutScrollerCell*>(list.GetCellView(std::string(CellIdentifier), cellTemplate));
    if (cell == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size()))
        return cell;
    // The callbacks are kept by the cell, so they hold a handle and do nothing once the controller
    // is gone.
    engine::Handle<UIFacilityLayoutScrollerController> self(this);
    cell->SetData(
        dataIndex, _data[dataIndex], std::string(UIFacilityCell::PoolName), _scrollerWidth,
        [self](int index, int cellIndex, float expandedSize) {
            if (auto* controller = self.Get())
                controller->InitializeTween(index, cellIndex, expandedSize);
        },
        [self](int index, int cellIndex, float value, float delta) {
            if (auto* controller = self.Get())
                controller->TweenUpdated(index, cellIndex, value, delta);
        },
        [self](int index, int cellIndex) {
            if (auto* controller = self.Get())
                controller->TweenEnd(index, cellIndex);
        });
    return cell;
}
