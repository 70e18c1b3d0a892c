/*
 * Shows one day of the daily bonus and carries its claim from the offer to the grant. Initialize
 * fixes the day, then UpdateState turns the stored state into the button and the two marks and,
 * for a rewardable day, opens the reward choice. The choice answers through OnAdsRewardClosed,
 * which grants the reward, marks the day, saves and redraws. While the cell is enabled, the
 * storage's static event reruns UpdateState.
 */
#include "game/ui/dailybonus/UIDailyBonusCell.h"

#include "game/ui/PlayUIManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"
#include "game/tables/DailyBonusTable.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Managed/CollectHow.h"

namespace {

ContentsStorage* Contents() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->Contents() : nullptr;
}

std::shared_ptr<DailyBonusTableUnit> Row(int day) {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Tables() != nullptr ? data->Tables()->DailyBonus().GetUnit(day) : nullptr;
}

} // namespace

void UIDailyBonusCell::Awake() {
    if (engine::Button* button = btn.Get())
        _clickToken = button->onClick.Subscribe([this] { OpenAdsReward(); });
}

// The click handler captures a raw this, so it must leave the button's list before the cell is
// gone.
void UIDailyBonusCell::OnDestroy() {
    if (engine::Button* button = btn.Get())
        button->onClick.Unsubscribe(_clickToken);
}

// The event is static and outlives the cell, so the subscription lasts only as long as the cell is
// enabled. The event's number is ignored: the cell rereads its own state whatever changed.
void UIDailyBonusCell::OnEnable() {
    _bonusToken = ContentsStorage::OnUpdateDailyBonus.Subscribe([this](int) { UpdateState(); });
}

void UIDailyBonusCell::OnDisable() {
    ContentsStorage::OnUpdateDailyBonus.Unsubscribe(_bonusToken);
    _bonusToken = 0;
}

// Fills only the title and the basic reward. The button and the marks wait for UpdateState.
void UIDailyBonusCell::Initialize(int day) {
    _day = day;
    if (engine::Text* text = txtDay.Get())
        text->SetText(engine::Format(localDay.GetLocalizedString(), day));
    const auto row = Row(day);
    if (UIManagedItem* reward = uiReward.Get(); reward != nullptr && row != nullptr)
        reward->SetItem(row->basicReward);
}

void UIDailyBonusCell::UpdateState() {
    ContentsStorage* contents = Contents();
    // Day 0 is the value before Initialize, so an early event changes nothing.
    if (contents == nullptr || _day <= 0)
        return;
    const int due = contents->GetDailyBonusDay();
    const DailyBonus::State state = contents->GetDailyBonusState(_day);
    const bool rewardable = state == DailyBonus::State::Rewardable;
    if (engine::Button* button = btn.Get())
        button->SetInteractable(rewardable);
    // Needs both conditions: with day 3 due and rewardable, only the cell of day 3 is highlighted.
    if (engine::GameObject* mark = clickableMark.Get())
        mark->SetActive(_day == due && rewardable);
    if (engine::GameObject* done = goRewarded.Get())
        done->SetActive(state == DailyBonus::State::Rewarded);
    // A refresh is therefore more than a redraw: for a rewardable day it also opens the choice.
    if (rewardable)
        OpenAdsReward();
}

void UIDailyBonusCell::OpenAdsReward() {
    const auto row = Row(_day);
    PlayUIManager* hub = PlayUIManager::Instance();
    if (row == nullptr || hub == nullptr)
        return;
    // The answer comes later, when the cell may already be destroyed; the handle then yields null
    // and the answer is dropped.
    engine::Handle<UIDailyBonusCell> self(this);
    hub->OpenAdsReward(txtDay ? txtDay->text() : std::string(), row->basicReward, row->adsReward.amount,
                       [self](const std::any& results) {
                           if (UIDailyBonusCell* cell = self.Get())
                               cell->OnAdsRewardClosed(results);
                       });
}

void UIDailyBonusCell::OnAdsRewardClosed(const std::any& results) {
    // The pointer form of any_cast gives null for an empty or foreign result instead of throwing.
    const auto* answer = std::any_cast<UIAdsRewardPanelTypes::Results>(&results);
    if (answer == nullptr)
        return;
    const auto row = Row(_day);
    if (row == nullptr)
        return;
    bool byAdvert = false;
    Managed::Item reward;
    switch (answer->code) {
    case UIAdsRewardPanelTypes::Code::BasicReward:
        reward = row->basicReward;
        break;
    case UIAdsRewardPanelTypes::Code::AdReward:
        reward = row->adsReward;
        byAdvert = true;
        break;
    default:
        return;
    }
    AppDataManager* data = AppDataManager::Instance();
    ContentsStorage* contents = Contents();
    if (reward.code == Managed::Code::None || data == nullptr || contents == nullptr)
        return;
    // A stale cell (a second answer, a day already taken) claims nothing.
    if (contents->GetDailyBonusDay() != _day || contents->GetDailyBonusState(_day) != DailyBonus::State::Rewardable)
        return;
    // Granted before the day is marked taken: a reward the player data refuses leaves the day due, not spent.
    if (!data->CollectManagedItem(reward, Managed::CollectHow::DailyBonus)) {
        engine::Log::Error(engine::Format("{0}::{1}: the reward of day {2} was not granted", "UIDailyBonusCell",
                                          "OnAdsRewardClosed", _day));
        return;
    }
    if (!contents->SetDailyBonusRewarded(_day))
        return;
    // Reached only once the grant and the mark have both succeeded, so the quest, the save and the
    // popup never report a refused claim.
    QuestManager::ReceiveDailyBonus(byAdvert);
    data->Save(false);
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenRewardPopup({reward}, nullptr);
    UpdateState();
}
