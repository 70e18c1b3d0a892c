/*
 * A BaseQuest whose Subscribe override ties its count to collected staff.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectStaff : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectStaff";

protected:
    engine::Subscription Subscribe() override;
};
