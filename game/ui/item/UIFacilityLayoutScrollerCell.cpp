/*
 * Fills one entry of the facility list, either a single slot that expands and collapses or a group
 * of slots with one facility each, using facility cells borrowed from an object pool. SetData
 * chooses the kind, takes or reuses the cells and sets the height the entry asks for. A tap on the
 * title only reports the measured full height through the first callback; BeginTween then runs the
 * size change and reports each step and the end through the other two. The size in progress is
 * kept in the shared entry, so it survives the view being reused.
 */
#include "game/ui/item/UIFacilityLayoutScrollerCell.h"

#include "game/ui/item/UIFacilityCell.h"
#include "game/ui/item/UIFacilityLayoutScrollerCellTitle.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <algorithm>

using Vantor::ObjectPool::ObjectPool;

void UIFacilityLayoutScrollerCell::SetData(int dataIndex, std::shared_ptr<UIFacilityLayoutScrollerData> data,
                                           const std::string& poolName, float width, InitializeTween initializeTween,
                                           UpdateTween updateTween, EndTween endTween) {
    _dataIndex = dataIndex;
    _data = std::move(data);
    _poolName = poolName;
    _initializeTween = std::move(initializeTween);
    _updateTween = std::move(updateTween);
    _endTween = std::move(endTween);
    // Without data the view keeps its cells, and BeginTween and SetShownSize do nothing.
    if (_data == nullptr)
        return;
    if (_data->isLayoutGroup)
        SetLayoutGroupData(poolName, width);
    else
        SetLayoutData(poolName, width);
    SetShownSize();
}

void UIFacilityLayoutScrollerCell::SetShownSize() {
    if (engine::LayoutElement* element = layoutElement.Get(); element != nullptr && _data != nullptr)
        element->SetMinHeight(_data->ShownSize());
}

void UIFacilityLayoutScrollerCell::ReturnCells(const std::string& poolName) {
    ObjectPool* pool = ObjectPool::Instance();
    // Cells that no longer exist are skipped. The list is emptied even without a pool, so no
    // handle is returned twice.
    for (const engine::Handle<UIFacilityCell>& cell : _uiCells)
        if (UIFacilityCell* facilityCell = cell.Get(); facilityCell != nullptr && pool != nullptr)
            pool->Push(poolName, &facilityCell->gameObject(), true);
    _uiCells.clear();
}

UIFacilityCell* UIFacilityLayoutScrollerCell::TakeCell(const std::string& poolName) {
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* item = pool != nullptr ? pool->Pop(poolName) : nullptr;
    auto* cell = item != nullptr ? item->GetComponent<UIFacilityCell>() : nullptr;
    if (cell == nullptr)
        return nullptr;
    // Without a grid the cell is placed directly under this view.
    engine::GameObject* grid =
        facilityLayoutGroup.Get() != nullptr ? &facilityLayoutGroup.Get()->gameObject() : &gameObject();
    item->SetParent(grid, false);
    item->SetActive(true);
    _uiCells.emplace_back(cell);
    return cell;
}

void UIFacilityLayoutScrollerCell::SetLayoutData(const std::string& poolName, float width) {
    // A single slot must come with its table row; it is read here without a check.
    const FacilityLayoutTableUnit& slot = *_data->tbUnit;
    // Cells, title and height are renewed only when the view gets another slot, so a reload of the
    // same slot costs no pool traffic.
    if (_layoutCode != slot.layoutCode) {
        _layoutCode = slot.layoutCode;
        // Zero makes SetLayoutSize measure again.
        _totalHeight = 0.0f;
        engine::Handle<UIFacilityLayoutScrollerCell> self(this);
        if (UIFacilityLayoutScrollerCellTitle* title = uiTitle.Get())
            title->SetTitle(slot.localName, _data->isExpanded, [self] {
                if (UIFacilityLayoutScrollerCell* cell = self.Get())
                    cell->OnClickExpand();
            });
        ReturnCells(poolName);
        // One cell is taken per facility even while collapsed, so expanding needs no further
        // cells.
        for (std::size_t i = 0; i < slot.facilities.size(); ++i)
            TakeCell(poolName);
    }
    if (UIFacilityLayoutScrollerCellTitle* title = uiTitle.Get())
        title->SetExpand(_data->isExpanded);
    // Has to come before the choice below, which needs the number of cells per row.
    SetLayoutSize(width, static_cast<int>(slot.facilities.size()));
    for (const engine::Handle<UIFacilityCell>& cell : _uiCells)
        if (UIFacilityCell* facilityCell = cell.Get())
            facilityCell->gameObject().SetActive(false);

    std::vector<std::shared_ptr<FacilityTableUnit>> chosen;
    if (_data->isExpanded) {
        chosen = slot.facilities;
    } else {
        // Collapsed, the slot shows at most one row: first the facility in use, then those not yet
        // owned, in table order. With three to a row, facilities 1 to 5, number 4 in use and 1
        // owned, it shows 4, 2 and 3.
        const AppDataManager* data = AppDataManager::Instance();
        const FacilityStorage* storage =
            data != nullptr && data->Storages() != nullptr ? &data->Storages()->Facility() : nullptr;
        if (storage != nullptr) {
            const FacilityStorage::LayoutData* layout = storage->GetLayout(slot.layoutCode);
            if (layout != nullptr && layout->settedID >= 1)
                for (const auto& row : slot.facilities)
                    if (row != nullptr && row->id == layout->settedID) {
                        chosen.push_back(row);
                        break;
                    }
            for (const auto& row : slot.facilities) {
                if (static_cast<int>(chosen.size()) >= _numitemsInRow)
                    break;
                if (row == nullptr || std::find(chosen.begin(), chosen.end(), row) != chosen.end() ||
                    storage->ExistFacility(row->id))
                    continue;
                chosen.push_back(row);
            }
        }
    }
    // Bounded by both lists, because the pool may have given fewer cells than asked for.
    for (std::size_t i = 0; i < chosen.size() && i < _uiCells.size(); ++i)
        if (UIFacilityCell* facilityCell = _uiCells[i].Get()) {
            facilityCell->SetItem(chosen[i]);
            facilityCell->gameObject().SetActive(true);
        }
}

void UIFacilityLayoutScrollerCell::SetLayoutGroupData(const std::string& poolName, float width) {
    const auto& slots = _data->tbUnits;
    if (UIFacilityLayoutScrollerCellTitle* title = uiTitle.Get())
        title->SetTitle(slots.empty() ? Vantor::Localization::LocalizationData() : slots.front()->localName);
    // After a pass the code is that of the last slot, so a group of several different slots
    // returns its cells here and takes them anew, while a group of one keeps its cell.
    if (slots.empty() || _layoutCode != slots.front()->layoutCode)
        ReturnCells(poolName);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A cell is taken at each change of code, so neighbouring slots must have different codes
        // for cell i to belong to slot i.
        if (_layoutCode != slots[i]->layoutCode) {
            _layoutCode = slots[i]->layoutCode;
            _totalHeight = 0.0f;
            TakeCell(poolName);
        }
        if (i < _uiCells.size())
            if (UIFacilityCell* facilityCell = _uiCells[i].Get()) {
                facilityCell->SetItem(slots[i]->facilities.empty() ? nullptr : slots[i]->facilities.front());
                facilityCell->gameObject().SetActive(true);
            }
    }
    SetLayoutSize(width, static_cast<int>(slots.size()));
}

// Works out the cells per row and the full height, each only while it is still zero. A row count
// once found is kept, so a later width has no effect on it.
void UIFacilityLayoutScrollerCell::SetLayoutSize(float width, int unitsAmount) {
    const engine::GridLayoutGroup* grid = facilityLayoutGroup.Get();
    if (grid == nullptr)
        return;
    const engine::Vector2 cell = grid->cellSize();
    const engine::Vector2 spacing = grid->spacing();
    while (_numitemsInRow <= 0) {
        int n = cell.x > 0.0f ? static_cast<int>(width / cell.x) : 0;
        // The division ignores the spacing, so one cell may be too many: width 620 with cells of
        // 200 and spacing 20 gives 3, but these need 640, so 2 remain.
        if (n >= 1 && n * cell.x + (n - 1) * spacing.x > width)
            n -= 1;
        // Leaving here keeps the loop from running forever when not even one cell fits.
        if (n <= 0)
            break;
        _numitemsInRow = n;
    }
    while (_totalHeight <= 0.0f) {
        const float titleHeight = uiTitle.Get() != nullptr ? uiTitle.Get()->GetHeight() : 0.0f;
        _totalHeight = titleHeight;
        if (_numitemsInRow >= 1) {
            // Rounded up: 7 units at 3 per row give (7 + 2) / 3 = 3 rows. With a title of 60,
            // cells 100 high, padding of 10 above and below and spacing 20, the height is 60 + 300
            // + 20 + 40 = 420.
            const int rows = (unitsAmount + _numitemsInRow - 1) / _numitemsInRow;
            if (rows >= 1)
                _totalHeight =
                    titleHeight + rows * cell.y + grid->padding().top + grid->padding().bottom + (rows - 1) * spacing.y;
        }
        // A height of zero would repeat the loop without end.
        if (_totalHeight <= 0.0f)
            break;
    }
}

void UIFacilityLayoutScrollerCell::OnClickExpand() {
    if (_initializeTween)
        _initializeTween(_dataIndex, cellIndex(), _totalHeight);
}

void UIFacilityLayoutScrollerCell::BeginTween() {
    if (_data == nullptr)
        return;
    // The tween works on the entry and the list, not on this view: the list may hand the view to another entry
    // while the entry grows.
    std::shared_ptr<UIFacilityLayoutScrollerData> entry = _data;
    // The flag must already hold the new state when the tween begins: with sizes 200 collapsed and
    // 500 expanded, a set flag means growing from 200 to 500.
    const bool expanding = entry->isExpanded;
    const float from = expanding ? entry->collapsedSize : entry->expandedSize;
    const float to = expanding ? entry->expandedSize : entry->collapsedSize;
    const float time = expanding ? entry->tweenTimeExpand : entry->tweenTimeCollapse;
    const int dataIndex = _dataIndex;
    const int cellViewIndex = cellIndex();
    entry->animatedSize = from;
    // Without an easing or a duration the change is made in one step: a single update with the
    // whole difference, 300 in that example, and then the end.
    if (entry->tweenType == engine::Ease::Unset || time <= 0.0f) {
        const float delta = to - from;
        entry->animatedSize = -1.0f;
        if (_updateTween)
            _updateTween(dataIndex, cellViewIndex, to, delta);
        if (_endTween)
            _endTween(dataIndex, cellViewIndex);
        return;
    }
    // Copied because SetData may replace the members while the tween runs.
    UpdateTween update = _updateTween;
    EndTween end = _endTween;
    engine::Tween::To([entry] { return entry->animatedSize; },
                      [entry, update, dataIndex, cellViewIndex](float value) {
                          // The difference is taken from the previous step before the size is
                          // overwritten: going from 200 to 230 reports 30.
                          const float delta = value - entry->animatedSize;
                          entry->animatedSize = value;
                          if (update)
                              update(dataIndex, cellViewIndex, value, delta);
                      },
                      to, time)
        .SetEase(entry->tweenType)
        .SetTarget(&gameObject())
        .OnKill([entry, end, dataIndex, cellViewIndex] {
            // Reset before the end is reported, so the callback finds the entry no longer in
            // motion.
            entry->animatedSize = -1.0f;
            if (end)
                end(dataIndex, cellViewIndex);
        });
}

std::vector<UIFacilityCell*> UIFacilityLayoutScrollerCell::ShownCells() const {
    std::vector<UIFacilityCell*> shown;
    for (const engine::Handle<UIFacilityCell>& cell : _uiCells)
        if (UIFacilityCell* facilityCell = cell.Get();
            facilityCell != nullptr && facilityCell->gameObject().activeSelf())
            shown.push_back(facilityCell);
    return shown;
}

void UIFacilityLayoutScrollerCell::OnDestroy() {
    // The borrowed cells go back under the pool name of the last SetData, which is why that name
    // is stored.
    ReturnCells(_poolName);
}
