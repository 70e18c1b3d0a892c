#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>
#include <string>

// The player a nickname look-up found, with whether they are already a friend.
struct SearchUserData {
    std::string id;
    std::string nickname;
    std::int64_t exp = 0;
    Managed::Identity userIcon;
    bool isFriend = false;

    ENGINE_RECORD(SearchUserData, id, nickname, exp, userIcon, isFriend)
};
