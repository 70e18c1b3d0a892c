/*
 * Tracks how many staff stories are collected while the tracker is enabled.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_AcquireStaffStory : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_AcquireStaffStory";

protected:
    engine::Subscription Subscribe() override;
};
