/*
 * A BaseQuest whose Subscribe override ties its count to experience gained.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_GainExp : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_GainExp";

protected:
    engine::Subscription Subscribe() override;
};
