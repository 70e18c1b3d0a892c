/*
 * A BaseQuest whose Subscribe override ties its count to collected area products.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectAreaProduct : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectAreaProduct";

protected:
    engine::Subscription Subscribe() override;
};
