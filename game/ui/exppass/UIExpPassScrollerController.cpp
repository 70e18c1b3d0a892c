/*
 * Feeds the recycling list with the steps of one pass track. SetScroller copies the track's steps
 * into _currentData and reloads the list, which then asks this delegate for the row count, the
 * height and the cells. The cells get their content from the same rows, so the rows must be
 * complete before the reload.
 */
#include "game/ui/exppass/UIExpPassScrollerController.h"

#include "game/ui/exppass/UIExpPassScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/tables/PassTable.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"

void UIExpPassScrollerController::Start() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

// Detaches only while this controller is still the delegate, so a delegate set later by other code
// stays in place.
void UIExpPassScrollerController::OnDestroy() {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIExpPassScrollerController::SetScroller(Pass::Category category) {
    _category = category;
    _currentData.clear();
    AppDataManager* data = AppDataManager::Instance();
    // Missing data or tables give a null list, which ends as an empty scroller instead of the
    // previous track's rows.
    const auto* steps =
        data != nullptr && data->Tables() != nullptr ? data->Tables()->Pass().GetList(category) : nullptr;
    if (steps != nullptr)
        for (const auto& step : *steps)
            if (step != nullptr)
                _currentData.push_back({step});
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // The delegate is set here as well as in Start, so the reload works even when a track is
        // shown before Start has run.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

int UIExpPassScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_currentData.size());
}

float UIExpPassScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIExpPassScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                    int) {
    // The cell may have shown another step before, so its name and data are set on each request.
    engine::RecyclingCellView* view = list.GetCellView("PassCell", cellTemplate);
    auto* cell = dynamic_cast<UIExpPassScrollerCell*>(view);
    if (cell == nullptr)
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_currentData.size()))
        cell->SetInfoData(_category, _currentData[static_cast<std::size_t>(dataIndex)].tbUnit);
    return cell;
}
