/*
 * A BaseQuest whose Subscribe override ties its count to fishing bait made.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_MakingFishingBait : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_MakingFishingBait";

protected:
    engine::Subscription Subscribe() override;
};
