#pragma once

#include "game/scenes/quests/BaseQuest.h"

#include "vantor/Managed/ConsumeWhere.h"

#include <string>

class Quest_ConsumeConsumablesWithListedActions : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_ConsumeConsumablesWithListedActions";

    // Whether the spend's reason is among those the row's stringValue lists ({"consumeWhereList":[5,13]}).
    static bool IsListedWhere(const std::string& stringValue, Managed::ConsumeWhere where);

protected:
    engine::Subscription Subscribe() override;
};
