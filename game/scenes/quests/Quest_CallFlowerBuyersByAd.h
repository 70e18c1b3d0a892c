/*
 * Tracks ad calls only, where Quest_CallFlowerBuyers counts added buyers for any call.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CallFlowerBuyersByAd : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CallFlowerBuyersByAd";

protected:
    engine::Subscription Subscribe() override;
};
