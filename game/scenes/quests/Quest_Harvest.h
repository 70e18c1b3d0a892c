/*
 * A BaseQuest whose Subscribe override ties its count to harvest events.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_Harvest : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_Harvest";

protected:
    engine::Subscription Subscribe() override;
};
