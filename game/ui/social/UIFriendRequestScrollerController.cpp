/*
 * Holds the request rows and serves them to the scroll list as its delegate. LoadData empties the
 * rows, asks the social handler for new ones and fills them in when the answer arrives, while
 * SetRows puts given rows in directly. Both raise `_generation`, and an answer is used only if the
 * number it started with is still current. Each change of rows ends in Reload, so the list doesn't
 * keep showing old ones.
 */
#include "game/ui/social/UIFriendRequestScrollerController.h"

#include "game/scenes/SocialHandler.h"
#include "game/ui/social/UIFriendRequestScrollerCell.h"
#include "game/ui/social/UISocialParts.h"

#include "engine/core/GameObject.h"

#include <string>
#include <utility>

void UIFriendRequestScrollerController::Start() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

// Detaches only if the list still points here, so a delegate set later by someone else stays in
// place.
void UIFriendRequestScrollerController::OnDestroy() {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIFriendRequestScrollerController::LoadData(std::function<void(int)> result) {
    _data.clear();
    // If load 1 is still waiting when load 2 starts, the counter stands at 2 and answer 1 is
    // dropped without calling its `result`.
    const int generation = ++_generation;
    Reload();
    SocialHandler* handler = SocialHandler::Instance();
    // Without a handler nothing is fetched, and `result` hears 0 at once so the caller isn't left
    // waiting.
    if (handler == nullptr) {
        if (result)
            result(0);
        return;
    }
    engine::Handle<UIFriendRequestScrollerController> self(this);
    UISocialParts::SetWaiting(true);
    handler->GetFriendRequestListManualy([self, generation, result = std::move(result)](
                                             bool success, const std::vector<UIFriendRequestScrollerData>& rows) {
        // Runs before the checks below, so a dropped answer still lowers the indicator it raised.
        UISocialParts::SetWaiting(false);
        UIFriendRequestScrollerController* controller = self.Get();
        if (controller == nullptr || generation != controller->_generation)
            return;
        controller->_data.clear();
        if (success)
            for (const UIFriendRequestScrollerData& row : rows)
                controller->_data.push_back(row.Clone());
        controller->Reload();
        if (result)
            result(static_cast<int>(controller->_data.size()));
    });
}

void UIFriendRequestScrollerController::SetRows(std::vector<UIFriendRequestScrollerData> rows) {
    // Raising the number keeps a load still under way from overwriting these rows.
    ++_generation;
    _data = std::move(rows);
    Reload();
}

void UIFriendRequestScrollerController::Reload() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // Set here as well as in Start, because rows may be loaded before Start has run.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

int UIFriendRequestScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_data.size());
}

float UIFriendRequestScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIFriendRequestScrollerController::GetCellView(engine::RecyclingScrollList& list,
                                                                          int dataIndex, int) {
    engine::RecyclingCellView* view = list.GetCellView("RequestCell", cellTemplate);
    auto* cell = dynamic_cast<UIFriendRequestScrollerCell*>(view);
    // A cell of another type is returned unfilled, and null stays null.
    if (cell == nullptr)
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
        cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
