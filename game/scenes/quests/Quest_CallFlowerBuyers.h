/*
 * Tracks added flower buyers; the handler stays subscribed while the tracker is enabled.
 */
#pragma once

#include "game/scenes/quests/BaseQuest.h"

class Quest_CallFlowerBuyers : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CallFlowerBuyers";

protected:
    engine::Subscription Subscribe() override;
};
