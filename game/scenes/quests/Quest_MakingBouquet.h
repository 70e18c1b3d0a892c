/*
 * A BaseQuest whose Subscribe override ties its count to bouquets made.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_MakingBouquet : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_MakingBouquet";

protected:
    engine::Subscription Subscribe() override;
};
