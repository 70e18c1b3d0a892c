/*
 * Gathers an idle reward for one area, one gain per interval up to a cap, in a record of an amount
 * and a time stamp. CollectAfterBreakTime settles time away in one go; after that a routine adds
 * the gains as they fall due, so catching up has to come before StartAccrual, both in Initialize
 * and on resume. Each stored change is followed or preceded by SetRewardAmount, which keeps item,
 * balloon and sprite in line with the record. A tap or balloon click opens a popup, and its answer
 * decides what Collect pays out before emptying the counter.
 */
#include "game/objects/idle/IdleRewardCounter.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/data/storages/SaturatingAmount.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/idle/IdleRewardBalloon.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"
#include "game/scenes/VisitMode.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace {

WorldStorage* World() {
    AppDataManager* data = AppDataManager::Instance();
    StorageContainer* storages = data != nullptr ? data->Storages() : nullptr;
    return storages != nullptr ? &storages->World() : nullptr;
}

} // namespace

// ---- Life cycle

bool IdleRewardCounter::Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
                             bool flip) {
    _areaCode = tbLayoutUnit.areaCode;
    AppDataManager* data = AppDataManager::Instance();
    const TableContainer* tables = data != nullptr ? data->Tables() : nullptr;
    const auto area = tables != nullptr ? tables->Area().GetUnit(_areaCode) : nullptr;
    _tbReward = area ? area->idleReward : AreaTableUnit::IdleReward{};
    // The amount starts at 0, so the balloon stays hidden until the record is read.
    _rewardItem = Managed::Item{_tbReward.reward.code, _tbReward.reward.id, 0};
    if (balloon != nullptr)
        balloon->Initialize(_rewardItem, [this] { CollectIdleReward(); });
    _isLoaded = FacilityObject::Load(tbLayoutUnit, facilityID, position, flip);
    return _isLoaded;
}

void IdleRewardCounter::Initialize(float movingSpeed) {
    FacilityObject::Initialize(movingSpeed);
    CollectAfterBreakTime();
    StartAccrual();
}

void IdleRewardCounter::Release() {
    StopAccrual();
    FacilityObject::Release();
    if (balloon != nullptr)
        balloon->Hide();
    _isLoaded = false;
}

void IdleRewardCounter::OnApplicationPause(bool paused) {
    if (paused || !_isLoaded)
        return;
    // The old routine is stopped first, or it could add an interval that the catch-up has just
    // counted. Going into pause needs no work, since the stored time stamp later tells how long it
    // lasted.
    StopAccrual();
    CollectAfterBreakTime();
    StartAccrual();
}

// ---- Accrual

std::int64_t IdleRewardCounter::IncreaseValue(std::int64_t initialValue, std::int64_t increase, std::int64_t maxValue) {
    return std::min(SaturatingAmount::Sum(initialValue, increase), maxValue);
}

// First the gain per interval, then the cap. Read again at each use, so changed parameters count
// from the next gain on.
std::pair<std::int64_t, std::int64_t> IdleRewardCounter::Rates() const {
    const CumulativeParameters* parameters = CumulativeParameters::Instance();
    return parameters != nullptr ? parameters->GetIdleReward(_areaCode) : std::pair<std::int64_t, std::int64_t>{0, 0};
}

void IdleRewardCounter::CollectAfterBreakTime() {
    // A friend's counter gathers nothing for them while we look at it.
    if (VisitMode::IsOn())
        return;
    WorldStorage* world = World();
    const auto* record = world != nullptr ? world->GetIdleReward(_areaCode) : nullptr;
    if (record == nullptr)
        return;
    const auto [per, max] = Rates();
    const std::int64_t elapsed = Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec() - record->timeStamp;
    // No catch-up for a record without a time stamp, a full counter or a clock that has gone back.
    if (record->timeStamp <= 0 || record->amount >= max || elapsed <= 0)
        return;
    const std::int64_t interval = _tbReward.collectionInterval;
    const std::int64_t passed = interval > 0 ? elapsed / interval : 0;
    std::int64_t amount = record->amount;
    // Stops as soon as the cap is reached. With stamp 1000, now 1150 and an interval of 60, two
    // intervals have passed: the stamp moves to 1120 and the routine then waits the 30 seconds
    // left.
    for (std::int64_t i = 0; i < passed && amount < max; ++i)
        amount = IncreaseValue(amount, per, max);
    // The part of an interval not yet completed carries over to the next one.
    world->SetIdleReward(_areaCode, amount, record->timeStamp + passed * interval, false);
    SetRewardAmount(amount);
}

// Adds one gain and stamps it with the present time, the start of the next interval. Returns
// whether the cap is reached.
bool IdleRewardCounter::UpdateIdleReward() {
    WorldStorage* world = World();
    const auto* record = world != nullptr ? world->GetIdleReward(_areaCode) : nullptr;
    if (record == nullptr)
        return false;
    const auto [per, max] = Rates();
    const std::int64_t sum = SaturatingAmount::Sum(record->amount, per);
    const std::int64_t amount = std::min(sum, max);
    world->SetIdleReward(_areaCode, amount, Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec(), false);
    SetRewardAmount(amount);
    return sum >= max;
}

void IdleRewardCounter::StartAccrual() {
    // Two routines at once would each add a gain per interval.
    StopAccrual();
    if (VisitMode::IsOn()) {
        // Hiding the balloon also blocks collecting, which needs it shown.
        if (balloon != nullptr)
            balloon->SetAmount(0);
        return;
    }
    _accrualRoutine = StartRoutine(AccrualRoutine());
}

void IdleRewardCounter::StopAccrual() {
    StopRoutine(_accrualRoutine);
    _accrualRoutine = {};
}

engine::Routine IdleRewardCounter::AccrualRoutine() {
    WorldStorage* world = World();
    const auto* record = world != nullptr ? world->GetIdleReward(_areaCode) : nullptr;
    if (record == nullptr)
        co_return;
    // An interval below a second would add every frame; the authored ones are a minute or more.
    const float interval = static_cast<float>(std::max(_tbReward.collectionInterval, 1));
    bool full = false;
    // A record with no time stamp starts now from 0 and waits a whole interval before its first
    // gain.
    if (record->timeStamp <= 0) {
        world->SetIdleReward(_areaCode, 0, Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec(), false);
        SetRewardAmount(0);
    } else {
        SetRewardAmount(record->amount);
        // The rest of the interval already begun. CollectAfterBreakTime leaves a full counter's
        // stamp alone, so this can be 0 or less there; the update then follows at once and the
        // full guide need not wait.
        const std::int64_t firstWait =
            record->timeStamp + _tbReward.collectionInterval - Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
        if (firstWait > 0) {
            engine::WaitForSeconds wait{static_cast<float>(firstWait)};
            co_await wait;
        }
        full = UpdateIdleReward();
    }
    engine::WaitForSeconds wait{interval};
    while (true) {
        ShowFullGuide(full);
        co_await wait;
        full = UpdateIdleReward();
    }
}

// Shown once for this object. The flag is set only after the notification went out, so a call made
// before play is running is tried again after the next interval.
void IdleRewardCounter::ShowFullGuide(bool full) {
    const PlaySceneMain* main = PlaySceneMain::Instance();
    if (!full || _isGuided || main == nullptr || !main->IsOnPlaying())
        return;
    IPlayUIManager* ui = IPlayUIManager::Instance();
    IPlayMainPanel* panel = ui != nullptr ? ui->MainPanel() : nullptr;
    if (panel == nullptr)
        return;
    panel->GuideNotification().ShowFullIdleRewardNotification(_areaCode);
    _isGuided = true;
}

// The reward plus the scaled extra, cut to a whole number: 101 with a scale of 1.5 gives 101 + 151
// = 252. Without settings the scale is 0 and the reward stays as it is.
std::int64_t IdleRewardCounter::GetAdsRewardAmount(std::int64_t reward) const {
    AppDataManager* data = AppDataManager::Instance();
    const AppSettingContainer* settings = data != nullptr ? data->Settings() : nullptr;
    const float scale = settings != nullptr ? settings->Play().adsReward.IdleRewardScale : 0.0f;
    return SaturatingAmount::Sum(reward, static_cast<std::int64_t>(std::trunc(scale * static_cast<float>(reward))));
}

std::int64_t IdleRewardCounter::GetRemainingTimeUntilFull() const {
    const WorldStorage* world = World();
    const auto* record = world != nullptr ? world->GetIdleReward(_areaCode) : nullptr;
    if (record == nullptr)
        return 0;
    const auto [per, max] = Rates();
    if (record->amount >= max)
        return 0;
    // Only what is still missing has to be gathered.
    const std::int64_t missing = max - record->amount;
    // Rounded up: 25 missing at 10 per interval takes (25 + 9) / 10 = 3 intervals. With 60 seconds
    // each, stamp 1000 and now 1030, that leaves 180 + 1000 - 1030 = 150 seconds.
    const std::int64_t intervals = per > 0 ? (missing + per - 1) / per : 1;
    return intervals * _tbReward.collectionInterval + record->timeStamp -
           Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
}

// Changes what is shown and offered; storing is the caller's part. The collected category is the
// look of a counter that has something to collect, the default one that of an empty counter.
void IdleRewardCounter::SetRewardAmount(std::int64_t value) {
    _rewardItem.amount = value;
    if (balloon != nullptr)
        balloon->SetAmount(value);
    _hasReward = value > 0;
    if (SpriteSetCount() == 0)
        return;
    if (SpriteComponentSet* look = MainSpriteSet()) {
        if (_hasReward)
            look->SetCategoryAndLabel(std::string(SPRITE_COLLECTED_CATEGORY),
                                      std::string(SpriteComponentSet::SPRITE_DEFAULT_LABEL));
        else
            look->SetDefaultCategoryAndLabel();
    }
}

// ---- Collecting

void IdleRewardCounter::OnInputTap(engine::Vector2 /*screenPosition*/) {
    PlaySound(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    CollectIdleReward();
}

void IdleRewardCounter::CollectIdleReward() {
    // A visible balloon is the sign that there is something to collect, so a tap on an empty
    // counter opens nothing.
    if (balloon == nullptr || !balloon->gameObject().activeSelf())
        return;
    const WorldStorage* world = World();
    const auto* record = world != nullptr ? world->GetIdleReward(_areaCode) : nullptr;
    if (record == nullptr)
        return;
    SetRewardAmount(record->amount);
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (ui == nullptr)
        return;
    ui->OpenAdsReward(localAdsPopupTitle.GetLocalizedString(), _rewardItem, GetAdsRewardAmount(_rewardItem.amount),
                      [this](const std::any& results) { OnCloseAdsReward(results); });
}

void IdleRewardCounter::OnCloseAdsReward(const std::any& results) {
    const auto* answer = std::any_cast<UIAdsRewardPanelTypes::Results>(&results);
    if (answer == nullptr)
        return;
    switch (answer->code) {
    case UIAdsRewardPanelTypes::Code::BasicReward:
        Collect();
        break;
    case UIAdsRewardPanelTypes::Code::AdReward:
        // The scale is applied to the item itself, because Collect pays out whatever the item
        // holds.
        _rewardItem.amount = GetAdsRewardAmount(_rewardItem.amount);
        Collect();
        break;
    // Any other answer pays nothing and leaves the gathered amount in place.
    default:
        break;
    }
}

void IdleRewardCounter::Collect() {
    AppDataManager* data = AppDataManager::Instance();
    WorldStorage* world = World();
    const auto* record = world != nullptr ? world->GetIdleReward(_areaCode) : nullptr;
    if (data == nullptr || record == nullptr)
        return;
    // A refused gain keeps the gathered amount for the next try instead of emptying the counter for nothing.
    if (!data->CollectManagedItem(_rewardItem, Managed::CollectHow::IdelReward)) {
        engine::Log::Error(engine::Format("{0}::{1}: 보상 받기 실패. areaCode({2}), amount({3})", ClassName, "Collect",
                                          _areaCode, _rewardItem.amount));
        // Puts the stored amount back, undoing an ad scale already applied.
        SetRewardAmount(record->amount);
        return;
    }
    SetRewardAmount(0);
    // The old time stamp is kept, so the interval under way goes on and collecting does not delay
    // the next gain.
    world->SetIdleReward(_areaCode, 0, record->timeStamp, true);
    data->Save(false);
}
