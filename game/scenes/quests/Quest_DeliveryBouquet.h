/*
 * A BaseQuest whose Subscribe override ties its count to rewarded bouquet deliveries.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_DeliveryBouquet : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_DeliveryBouquet";

protected:
    engine::Subscription Subscribe() override;
};
