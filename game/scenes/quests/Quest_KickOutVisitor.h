/*
 * A BaseQuest whose Subscribe override ties its count to visitors kicked out.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_KickOutVisitor : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_KickOutVisitor";

protected:
    engine::Subscription Subscribe() override;
};
