/*
 * A BaseQuest whose Subscribe override ties its count to fishing events.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_Fishing : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_Fishing";

protected:
    engine::Subscription Subscribe() override;
};
