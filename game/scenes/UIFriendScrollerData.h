#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Identity.h"

#include <string>

// One friend of the player, as the server lists it.
struct UIFriendScrollerData {
    std::string id;
    std::string nickname;
    double exp = 0;
    Managed::Identity userIcon;

    ENGINE_RECORD(UIFriendScrollerData, id, nickname, exp, userIcon)
};
