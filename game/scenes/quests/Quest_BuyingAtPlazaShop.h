/*
 * Tracks plaza shop purchases as events, with the progress kept in BaseQuest's numValue.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_BuyingAtPlazaShop : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_BuyingAtPlazaShop";

protected:
    engine::Subscription Subscribe() override;
};
