/*
 * Opens on the gift of one round, counts down until it is due and pays it out through the collect
 * button. Open looks the gift up and calls Refresh, which restarts the Timer routine from the
 * stored stamp; the button stays locked until that routine runs to its end. A click marks the
 * round in the contents storage first, and only a true answer pays, saves and shows the gift.
 */
#include "game/ui/UIReconnectionRewardPopup.h"

#include "game/data/AppDataManager.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIReconnectionReward.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Waits.h"

#include <algorithm>
#include <vector>

void UIReconnectionRewardPopup::Awake() {
    UIPanel::Awake();
    if (engine::Button* button = btnCollect.Get())
        button->onClick.Subscribe([this] { OnClickCollect(); });
}

// Coming back from a pause recomputes the time left at once instead of waiting for the next tick.
void UIReconnectionRewardPopup::OnApplicationPause(bool paused) {
    if (!paused && gameObject().activeInHierarchy())
        Refresh();
}

void UIReconnectionRewardPopup::Open(int round, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    _round = round;
    // Cleared first, so that a round without a table row does not keep the gift of an earlier
    // opening.
    _reward = Managed::Item();
    const AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Tables() != nullptr)
        if (const Managed::Item* reward = data->Tables()->ReconnectionReward().GetUnit(round))
            _reward = *reward;
    if (UIManagedItem* item = uiReward.Get(); item != nullptr && _reward.code != Managed::Code::None)
        item->SetItem(_reward);
    Refresh();
}

void UIReconnectionRewardPopup::Refresh() {
    // The old routine stops first, or two countdowns would write the same text and the older one
    // could unlock the button.
    StopRoutine(_timer);
    if (engine::Button* button = btnCollect.Get())
        button->SetInteractable(false);
    const AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr)
        return;
    _timer = StartRoutine(Timer(data->Storages()->Contents().GetReconnectionReward().rewardedTimeStamp));
}

engine::Routine UIReconnectionRewardPopup::Timer(std::int64_t stamp) {
    while (true) {
        const std::int64_t remaining = UIReconnectionReward::RemainingSeconds(stamp);
        if (remaining <= 0)
            break;
        if (engine::Text* text = txtTimer.Get())
            text->SetText(localTime.GetLocalizedString() + " : " + UIReconnectionReward::RemainingText(remaining));
        // The time left is recomputed from the stamp on each pass, so waits do not add up an
        // error: at an interval of 60, 150 seconds left show as 150, 90 and 30. The lower bound of
        // 1 keeps an authored zero or negative interval from looping without a wait.
        engine::WaitForSeconds interval{static_cast<double>(std::max(timeerInterval, 1))};
        co_await interval;
    }
    if (engine::Text* text = txtTimer.Get())
        text->SetText(localTimeOut.GetLocalizedString());
    if (engine::Button* button = btnCollect.Get())
        button->SetInteractable(true);
}

void UIReconnectionRewardPopup::OnClickCollect() {
    AppDataManager* data = AppDataManager::Instance();
    bool rewarded = false;
    // The round is marked before anything is paid, so a refused mark closes the popup without a
    // gift.
    if (data != nullptr && data->Storages() != nullptr && _reward.code != Managed::Code::None)
        rewarded = data->Storages()->Contents().SetReconnectionRewarded(_round);
    if (rewarded) {
        data->CollectManagedItem(_reward, Managed::CollectHow::ReconnectReward);
        data->Save(false);
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenRewardPopup(std::vector<Managed::Item>{_reward}, {});
    }
    Close(rewarded);
}

void UIReconnectionRewardPopup::Close(bool isRewarded) {
    if (!gameObject().activeInHierarchy() || IsOnMoving())
        return;
    StopRoutine(_timer);
    // The results are in place before the base class starts to close.
    _results = Results{isRewarded};
    UIPanel::Close();
}
