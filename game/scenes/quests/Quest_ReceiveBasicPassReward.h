/*
 * A BaseQuest whose Subscribe override ties its count to Basic pass rewards.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_ReceiveBasicPassReward : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_ReceiveBasicPassReward";

protected:
    engine::Subscription Subscribe() override;
};
