#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>
#include <string>

// One player waiting for the player's answer to a friend request.
struct UIFriendRequestScrollerData {
    std::string id;
    std::string nickname;
    std::int64_t exp = 0;
    Managed::Identity userIcon;

    UIFriendRequestScrollerData Clone() const { return *this; }

    ENGINE_RECORD(UIFriendRequestScrollerData, id, nickname, exp, userIcon)
};
