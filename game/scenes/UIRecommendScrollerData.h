/*
 * JSON record of one recommended player, with its own validity test.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>
#include <string>

// One player the server recommends as a friend.
struct UIRecommendScrollerData {
    std::string id;
    std::string nickname;
    std::int64_t exp = 0;
    Managed::Identity userIcon;

    // An exp of 0 passes, so a player who has earned nothing yet is still valid.
    bool IsValidData() const {
        return !id.empty() && !nickname.empty() && exp >= 0 && userIcon.code != Managed::Code::None;
    }

    ENGINE_RECORD(UIRecommendScrollerData, id, nickname, exp, userIcon)
};
