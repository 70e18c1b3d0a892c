/*
 * A BaseQuest whose Subscribe override ties its count to rewarded ads.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_ShowRewardedAd : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_ShowRewardedAd";

protected:
    engine::Subscription Subscribe() override;
};
