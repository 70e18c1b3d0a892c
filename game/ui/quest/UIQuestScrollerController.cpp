/*
 * Turns the quests of one category into display rows and serves them to the recycling list.
 * LoadData joins each quest with its table row, resolves the texts in the current language and
 * reloads the list. The list then asks this delegate for the row count, the height and the cells,
 * all answered from _totalData, so the rows must be complete before ReloadData.
 */
#include "game/ui/quest/UIQuestScrollerController.h"

#include "game/ui/quest/UIQuestScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/QuestManager.h"
#include "game/tables/QuestTable.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"

void UIQuestScrollerController::Start() {
    BecomeDelegate();
}

void UIQuestScrollerController::OnDestroy() {
    // The list is released only while it still points here, so a delegate set by another owner
    // stays in place.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIQuestScrollerController::BecomeDelegate() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIQuestScrollerController::LoadData(Quest::Category category) {
    _totalData.clear();
    QuestManager* quests = QuestManager::Instance();
    AppDataManager* app = AppDataManager::Instance();
    const std::vector<BaseQuest*>* list = quests != nullptr ? quests->GetQuests(category, true) : nullptr;
    if (list != nullptr && app != nullptr && app->Tables() != nullptr)
        for (const BaseQuest* quest : *list) {
            const auto row =
                quest != nullptr ? app->Tables()->Quest().GetUnit(category, quest->GetQuestData().id) : nullptr;
            // A quest without a table row is left out, so a data index counts the entries of
            // _totalData and not those of the service's list.
            if (row == nullptr)
                continue;
            UIQuestScrollerData data;
            data.QuestId = row->id;
            data.descriptionText = row->localDescription.GetLocalizedString();
            data.progressBarText =
                row->localProgress.IsEmpty() ? std::string() : row->localProgress.GetLocalizedString();
            data.category = category;
            data.reward = row->reward;
            _totalData.push_back(std::move(data));
        }
    // Set again here because LoadData can be called before Start has run, and the reload needs a
    // delegate to ask.
    BecomeDelegate();
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->ReloadData(0.0f);
    latestCategory = category;
}

int UIQuestScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_totalData.size());
}

float UIQuestScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIQuestScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                  int) {
    engine::RecyclingCellView* view = list.GetCellView("QuestCell", cellTemplate);
    auto* cell = dynamic_cast<UIQuestScrollerCell*>(view);
    // A view of another type goes back unfilled, since only a UIQuestScrollerCell can take quest
    // data.
    if (cell == nullptr)
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_totalData.size()))
        cell->SetInfoData(_totalData[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
