#include "game/ui/social/UIRecommendScrollerController.h"

#include "game/scenes/SocialHandler.h"
#include "game/ui/social/UIRecommendScrollerCell.h"

#include "engine/core/GameObject.h"

#include <string>
#include <utility>

void UIRecommendScrollerController::Start() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIRecommendScrollerController::OnDestroy() {
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIRecommendScrollerController::LoadData(std::function<void(bool)> result) {
    _data.clear();
    const int generation = ++_generation;
    Reload();
    SocialHandler* handler = SocialHandler::Instance();
    if (handler == nullptr)
        return;
    engine::Handle<UIRecommendScrollerController> self(this);
    handler->GetRecommendFriendListFromAPI(
        [self, generation, result = std::move(result)](const std::vector<UIRecommendScrollerData>& rows) {
            UIRecommendScrollerController* controller = self.Get();
            if (controller == nullptr || generation != controller->_generation)
                return;
            controller->_data = rows;
            if (result)
                result(controller->_data.empty());
            controller->Reload();
        });
}

void UIRecommendScrollerController::SetRows(std::vector<UIRecommendScrollerData> rows) {
    ++_generation;
    _data = std::move(rows);
    Reload();
}

void UIRecommendScrollerController::Reload() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

int UIRecommendScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_data.size());
}

float UIRecommendScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIRecommendScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                      int) {
    engine::RecyclingCellView* view = list.GetCellView("RecommendCell", cellTemplate);
    auto* cell = dynamic_cast<UIRecommendScrollerCell*>(view);
    if (cell == nullptr)
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
        cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
