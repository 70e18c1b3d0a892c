#include "game/ui/social/UIFriendScrollerController.h"

#include "game/scenes/SocialHandler.h"
#include "game/ui/social/UIFriendScrollerCell.h"

#include "engine/core/GameObject.h"

#include <string>
#include <utility>

void UIFriendScrollerController::Start() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIFriendScrollerController::OnDestroy() {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIFriendScrollerController::LoadData(std::function<void(int)> result) {
    _data.clear();
    const int generation = ++_generation;
    Reload();
    SocialHandler* handler = SocialHandler::Instance();
    if (handler == nullptr)
        return;
    engine::Handle<UIFriendScrollerController> self(this);
    handler->GetFriendListFromAPI(
        [self, generation, result = std::move(result)](const std::vector<UIFriendScrollerData>& rows) {
            UIFriendScrollerController* controller = self.Get();
            if (controller == nullptr || generation != controller->_generation)
                return;
            controller->_data = rows;
            if (result)
                result(static_cast<int>(controller->_data.size()));
            controller->Reload();
        });
}

void UIFriendScrollerController::SetRows(std::vector<UIFriendScrollerData> rows) {
    ++_generation;
    _data = std::move(rows);
    Reload();
}

void UIFriendScrollerController::Reload() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

int UIFriendScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_data.size());
}

float UIFriendScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIFriendScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                   int) {
    engine::RecyclingCellView* view = list.GetCellView("FriendCell", cellTemplate);
    auto* cell = dynamic_cast<UIFriendScrollerCell*>(view);
    if (cell == nullptr)
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
        cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
