/*
 * A BaseQuest whose Subscribe override ties its count to collected staff stories.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectStaffStory : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectStaffStory";

protected:
    engine::Subscription Subscribe() override;
};
