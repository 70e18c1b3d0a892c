/*
 * A BaseQuest whose Subscribe override ties its count to collected visitor stories.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectVisitorStory : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectVisitorStory";

protected:
    engine::Subscription Subscribe() override;
};
