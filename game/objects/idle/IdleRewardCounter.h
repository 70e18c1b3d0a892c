#pragma once

#include "game/objects/facility/FacilityObject.h"
#include "game/tables/AreaTableUnit.h"

#include "engine/core/Vector2.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Item.h"

#include <any>
#include <cstdint>
#include <string_view>

class IdleRewardBalloon;

// An area's idle reward counter: a facility that gathers a reward every collection interval, whether the game runs or
// not, up to a maximum, both from the summed facility parameters. The amount and the time of the last addition are
// the area's idle reward record in the world storage, so a load catches up on the whole intervals that passed since.
// The balloon shows what there is to collect; a tap opens the collect panel, which pays the amount as it is or, after
// a rewarded advert, increased by the configured share. The first time it fills while the scene plays, the main
// panel's guide says so. While visiting a friend it gathers nothing and shows nothing.
class IdleRewardCounter : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "IdleRewardCounter";
    // The sprite category of sprite set 0 while there is something to collect.
    static constexpr std::string_view SPRITE_COLLECTED_CATEGORY = "Collected";

    // Authored.
    IdleRewardBalloon* balloon = nullptr;
    Vantor::Localization::LocalizationData localAdsPopupTitle{Vantor::Localization::LocalizationTable::System,
                                                              "Message/Cumulative/IdleReward"};

    bool Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
              bool flip) override;
    void Initialize(float movingSpeed) override;
    void Release() override;

    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;
    // The collect flow: nothing while the balloon is hidden.
    void CollectIdleReward();
    // Adds the whole intervals passed since the stored time, up to the maximum.
    void CollectAfterBreakTime();
    // One addition, stored with the time now; true when the sum reached the maximum.
    bool UpdateIdleReward();
    void SetRewardAmount(std::int64_t value);
    std::int64_t GetAdsRewardAmount(std::int64_t reward) const;
    // Seconds until the stored amount reaches the maximum (0 once it has).
    std::int64_t GetRemainingTimeUntilFull() const;
    // initialValue + increase, saturating at the largest value, capped at maxValue.
    static std::int64_t IncreaseValue(std::int64_t initialValue, std::int64_t increase, std::int64_t maxValue);

    Managed::AreaCode AreaCode() const { return _areaCode; }
    const Managed::Item& RewardItem() const { return _rewardItem; }
    bool IsAccruing() const { return _accrualRoutine.IsRunning(); }
    bool IsGuided() const { return _isGuided; }
    // The sprite category sprite set 0 is given: SPRITE_COLLECTED_CATEGORY while there is something to collect,
    // else empty for the set's default.
    std::string_view SpriteCategory() const { return _hasReward ? SPRITE_COLLECTED_CATEGORY : std::string_view{}; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    void StartAccrual();
    void StopAccrual();
    engine::Routine AccrualRoutine();
    void ShowFullGuide(bool full);
    void OnCloseAdsReward(const std::any& results);
    void Collect();
    // (amount per interval, maximum) of the area.
    std::pair<std::int64_t, std::int64_t> Rates() const;

    Managed::AreaCode _areaCode = Managed::AreaCode::None;
    AreaTableUnit::IdleReward _tbReward;
    Managed::Item _rewardItem;
    bool _isGuided = false;
    bool _isLoaded = false;
    bool _hasReward = false;
    engine::RoutineHandle _accrualRoutine;
};
