/*
 * A BaseQuest whose Subscribe override ties its count to collected consumables.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectConsumables : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectConsumables";

protected:
    engine::Subscription Subscribe() override;
};
