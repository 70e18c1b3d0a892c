#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIAcquisitionNotification;
class UIAdsRewardPanel;
class UIRandomBoxResult;
class UIRewardPopup;
class UISkipableRewardedAdPopup;

// Builds the popups that show what the player gained or may gain, under the play canvas, hidden, through the panel
// kit and in the shipped style.
class UIRewardPopupsBuilder {
public:
    static constexpr float RewardRowHeight = 180.0f;

    static UIRewardPopup* BuildRewardPopup(engine::GameObject* canvas);
    static UIAcquisitionNotification* BuildAcquisitionNotification(engine::GameObject* canvas);
    static UIRandomBoxResult* BuildRandomBoxResult(engine::GameObject* canvas);
    static UIAdsRewardPanel* BuildAdsReward(engine::GameObject* canvas);
    static UISkipableRewardedAdPopup* BuildSkipableRewardedAd(engine::GameObject* canvas);
    // The keys of the table "UI" these popups show.
    static std::vector<std::string_view> TextKeys();
};
