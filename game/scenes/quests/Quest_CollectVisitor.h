/*
 * A BaseQuest whose Subscribe override ties its count to collected visitors.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectVisitor : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectVisitor";

protected:
    engine::Subscription Subscribe() override;
};
