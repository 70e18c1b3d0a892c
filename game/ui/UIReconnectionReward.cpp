/*
 * Shows the wait for the current gift round on a button and refreshes it with a routine. Refresh
 * is the single entry: it stops the old routine, hides the button, and shows it again only if the
 * stored round exists in the reward table. The wait is measured from a stored time stamp, not
 * counted down in memory, so it also covers time spent away. A collected gift leads back to
 * Refresh, which picks up the next round.
 */
#include "game/ui/UIReconnectionReward.h"

#include "game/data/AppDataManager.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIReconnectionRewardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/routine/Waits.h"
#include "engine/time/WallClock.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <any>

void UIReconnectionReward::Awake() {
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([this] { OnClick(); });
}

void UIReconnectionReward::OnApplicationPause(bool paused) {
    // The text drawn before the pause is out of date, so it is worked out anew. A hidden button is
    // left alone.
    if (!paused && IsShown())
        Refresh();
}

std::int64_t UIReconnectionReward::Now() {
    if (const auto* time = Vantor::TimeUtility::TimeManager::Instance())
        return time->GetTimeStamp_Sec();
    return engine::WallClock::NowUnixSeconds();
}

std::int64_t UIReconnectionReward::RemainingSeconds(std::int64_t rewardedTimeStamp) {
    const AppDataManager* data = AppDataManager::Instance();
    const std::int64_t hours =
        data != nullptr && data->Tables() != nullptr ? data->Tables()->ReconnectionReward().GetHourInterval() : 0;
    // With a 24-hour interval, a stamp of 1000000 and a clock at 1080000, 6400 seconds remain.
    // Zero or less means the gift is due.
    return rewardedTimeStamp + hours * 3600 - Now();
}

std::string UIReconnectionReward::RemainingText(std::int64_t remainingSeconds) {
    // For 93784 seconds this gives 1 day, 2 hours and 3 minutes, and the last 4 seconds are
    // dropped. Under a minute the clock reads 00:00 although the gift is not due yet.
    const std::int64_t seconds = std::max<std::int64_t>(remainingSeconds, 0);
    const std::int64_t days = seconds / 86400;
    const std::int64_t hours = seconds % 86400 / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    const std::string clock = engine::Format("{0:00}:{1:00}", hours, minutes);
    if (days == 0)
        return clock;
    const AppDataManager* data = AppDataManager::Instance();
    const std::string unit =
        data != nullptr && data->Tables() != nullptr ? data->Tables()->LocalData().Day() : std::string();
    return engine::Format("{0}{1} {2}", days, unit, clock);
}

bool UIReconnectionReward::IsShown() const {
    const engine::Button* button = btn.Get();
    return button != nullptr && button->gameObject().activeSelf();
}

void UIReconnectionReward::Show() {
    if (engine::Button* button = btn.Get())
        button->gameObject().SetActive(true);
}

void UIReconnectionReward::Hide() {
    if (engine::Button* button = btn.Get())
        button->gameObject().SetActive(false);
}

void UIReconnectionReward::Refresh() {
    // Two timers running together would both write to the same text.
    StopRoutine(_timer);
    Hide();
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return;
    ContentsStorage& contents = data->Storages()->Contents();
    const int round = contents.GetReconnectionReward().round;
    if (data->Tables()->ReconnectionReward().GetUnit(round) == nullptr)
        return;
    _round = round;
    Show();
    // A stamp of zero or less means that no wait has begun, so it begins now. The stamp is read
    // again below to pick up the new value.
    if (contents.GetReconnectionReward().rewardedTimeStamp <= 0)
        contents.SetReconnectionTimeStamp(Now());
    _timer = StartRoutine(Timer(contents.GetReconnectionReward().rewardedTimeStamp));
}

engine::Routine UIReconnectionReward::Timer(std::int64_t stamp) {
    while (true) {
        const std::int64_t remaining = RemainingSeconds(stamp);
        if (remaining <= 0)
            break;
        if (engine::Text* text = txtTimer.Get())
            text->SetText(RemainingText(remaining));
        // At least one second, so a zero or negative setting cannot make the loop spin. The end is
        // noticed only on waking: with 61 seconds left and a 60-second interval, the due text
        // appears 59 seconds late.
        engine::WaitForSeconds interval{static_cast<double>(std::max(timeerInterval, 1))};
        co_await interval;
    }
    if (engine::Text* text = txtTimer.Get())
        text->SetText(localTimeOut.GetLocalizedString());
}

void UIReconnectionReward::OnClick() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr)
        return;
    // The popup may answer after this component is gone, so the callback holds a handle and not
    // the bare pointer.
    engine::Handle<UIReconnectionReward> self(this);
    hub->OpenReconnectionRewardPopup(_round, [self](const std::any& results) {
        // The pointer form of any_cast gives null for a result of another type instead of
        // throwing.
        const auto* rewarded = std::any_cast<UIReconnectionRewardPopup::Results>(&results);
        if (UIReconnectionReward* widget = self.Get(); widget != nullptr && rewarded != nullptr && rewarded->isRewarded)
            widget->Refresh();
    });
}
