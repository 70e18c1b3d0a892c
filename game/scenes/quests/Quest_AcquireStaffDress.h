/*
 * A tracker whose progress is the number of staff dresses collected, of any kind.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_AcquireStaffDress : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_AcquireStaffDress";

protected:
    engine::Subscription Subscribe() override;
};
