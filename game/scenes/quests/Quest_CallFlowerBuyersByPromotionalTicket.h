/*
 * A BaseQuest that supplies its own Subscribe and a ClassName string to be known by.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CallFlowerBuyersByPromotionalTicket : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CallFlowerBuyersByPromotionalTicket";

protected:
    engine::Subscription Subscribe() override;
};
