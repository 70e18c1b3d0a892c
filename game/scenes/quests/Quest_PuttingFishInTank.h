/*
 * A BaseQuest whose Subscribe override ties its count to fish added to tanks.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_PuttingFishInTank : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_PuttingFishInTank";

protected:
    engine::Subscription Subscribe() override;
};
