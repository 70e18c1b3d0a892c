/*
 * Tracks facility purchases; BaseQuest owns the subscription and the progress.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_BuyFacility : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_BuyFacility";

protected:
    engine::Subscription Subscribe() override;
};
