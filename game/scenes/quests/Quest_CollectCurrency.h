/*
 * A BaseQuest whose Subscribe override ties its count to collected currency.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CollectCurrency : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectCurrency";

protected:
    engine::Subscription Subscribe() override;
};
