/*
 * Supplies the event for visitor stories; BaseQuest does the counting and storing.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_AcquireVisitorStory : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_AcquireVisitorStory";

protected:
    engine::Subscription Subscribe() override;
};
