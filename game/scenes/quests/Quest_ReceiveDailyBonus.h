/*
 * A BaseQuest whose Subscribe override ties its count to daily bonuses received.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_ReceiveDailyBonus : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_ReceiveDailyBonus";

protected:
    engine::Subscription Subscribe() override;
};
