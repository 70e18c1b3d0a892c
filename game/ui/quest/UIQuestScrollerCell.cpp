/*
 * Fills one recycled quest row and carries its claim from the click to the payout. SetInfoData
 * copies the row into _data, then takes the live progress from the quest service and the target
 * from the quest table. A click reaches OnClickBtn, which opens the choice between the plain and
 * the doubled reward. The answer arrives in the static Claim, which collects the reward, shows
 * what was paid and reloads the popup's list. Claim works on its own copy of the row, so it does
 * not matter what the cell shows by then.
 */
#include "game/ui/quest/UIQuestScrollerCell.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/quest/UIQuestPopup.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"
#include "game/tables/QuestTable.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"

#include <any>

namespace {

// The progress text: a format filled with the current value and the target, or left as it is.
std::string Progress(const std::string& format, std::int64_t value, std::int64_t target) {
    return format.empty() ? std::string() : engine::Format(format, value, target);
}

} // namespace

void UIQuestScrollerCell::Awake() {
    // The handler reads _data at the moment of the click, so one subscription serves every quest
    // this cell comes to show. It captures a bare this, which is why OnDestroy has to unsubscribe
    // it.
    if (engine::Button* button = rewardBtn.Get())
        _clickToken = button->onClick.Subscribe([this] { OnClickBtn(_data.reward); });
}

void UIQuestScrollerCell::OnDestroy() {
    if (engine::Button* button = rewardBtn.Get())
        button->onClick.Unsubscribe(_clickToken);
}

void UIQuestScrollerCell::SetInfoData(const UIQuestScrollerData& data) {
    _data = data;
    if (txtDescription)
        txtDescription->SetText(data.descriptionText);
    if (UIManagedItem* item = reward.Get())
        item->SetItem(data.reward);

    QuestManager* quests = QuestManager::Instance();
    AppDataManager* app = AppDataManager::Instance();
    BaseQuest* quest = quests != nullptr ? quests->GetQuestWidhID(data.category, data.QuestId) : nullptr;
    const auto row = app != nullptr && app->Tables() != nullptr
                         ? app->Tables()->Quest().GetUnit(data.category, data.QuestId)
                         : nullptr;
    if (quest == nullptr || row == nullptr)
        return;
    const auto& record = quest->GetQuestData();
    engine::Slider* slider = progressSlider.Get();
    // The row's target decides the kind of progress, tried in the order number, string, item. With
    // a target of 5 and a record of 2 the slider runs to 5 and stands at 2, and a format "{0}/{1}"
    // gives "2/5".
    if (row->numValue >= 1) {
        if (slider != nullptr) {
            slider->SetMaxValue(static_cast<float>(row->numValue));
            slider->SetValueWithoutNotify(static_cast<float>(record.numValue));
        }
        if (txtProgress)
            txtProgress->SetText(Progress(data.progressBarText, record.numValue, row->numValue));
    } else if (!row->stringValue.empty()) {
        // A string target has no count, so the bar is full while the quest is Rewardable and empty
        // in every other state.
        if (slider != nullptr)
            slider->SetValueWithoutNotify(record.state == Quest::State::Rewardable ? slider->maxValue() : 0.0f);
        if (txtProgress)
            txtProgress->SetText(data.progressBarText);
    } else if (row->itemValue.amount > 0) {
        if (slider != nullptr) {
            slider->SetMaxValue(static_cast<float>(row->itemValue.amount));
            slider->SetValueWithoutNotify(static_cast<float>(record.itemValue.amount));
        }
        if (txtProgress)
            txtProgress->SetText(Progress(data.progressBarText, record.itemValue.amount, row->itemValue.amount));
    }

    // Every state sets the mark and the button, so a recycled cell never keeps another quest's claim.
    if (engine::GameObject* done = rewardedImage.Get())
        done->SetActive(record.state == Quest::State::Rewarded);
    if (engine::Button* button = rewardBtn.Get())
        button->SetInteractable(record.state == Quest::State::Rewardable);
}

void UIQuestScrollerCell::OnClickBtn(const Managed::Item& reward) {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr)
        return;
    // The row is kept by value: the list may recycle this cell for another quest before the choice closes.
    UIQuestScrollerData data = _data;
    data.reward = reward;
    // The doubled amount must match the factor in Claim: a reward of 50 is offered as 100 and
    // collected with factor 2.
    hub->OpenAdsReward(localConfirm.GetLocalizedString(), reward, reward.amount * 2,
                       [data](const std::any& results) { Claim(data, results); });
}

void UIQuestScrollerCell::Claim(const UIQuestScrollerData& data, const std::any& results) {
    // The pointer form of any_cast gives null for an empty or foreign result instead of throwing,
    // so such a result claims nothing.
    const auto* answer = std::any_cast<UIAdsRewardPanelTypes::Results>(&results);
    if (answer == nullptr || (answer->code != UIAdsRewardPanelTypes::Code::BasicReward &&
                              answer->code != UIAdsRewardPanelTypes::Code::AdReward))
        return;
    const std::int64_t factor = answer->code == UIAdsRewardPanelTypes::Code::AdReward ? 2 : 1;
    QuestManager* quests = QuestManager::Instance();
    PlayUIManager* ui = PlayUIManager::Instance();
    bool paid = false;
    // The popup needs both a successful call and the paid flag. The ui test comes last, so the
    // claim is still made when there is no hub to show it.
    if (quests != nullptr && quests->CollectReward(data.category, data.QuestId, &paid, factor) && paid &&
        ui != nullptr) {
        Managed::Item shown = data.reward;
        shown.amount *= factor;
        ui->OpenRewardPopup({shown}, nullptr);
    }
    if (ui != nullptr)
        if (UIQuestPopup* popup = ui->Quest())
            popup->ReloadView();
}
