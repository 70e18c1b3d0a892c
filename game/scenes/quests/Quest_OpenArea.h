/*
 * A BaseQuest whose Subscribe override ties its count to opened areas.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_OpenArea : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_OpenArea";

protected:
    engine::Subscription Subscribe() override;
};
