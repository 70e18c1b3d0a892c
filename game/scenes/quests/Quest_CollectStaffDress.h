/*
 * A BaseQuest whose Subscribe override ties its count to collected staff dresses.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectStaffDress : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectStaffDress";

protected:
    engine::Subscription Subscribe() override;
};
