/*
 * A BaseQuest whose Subscribe override ties its count to collected facilities.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectFacility : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectFacility";

protected:
    engine::Subscription Subscribe() override;
};
