#pragma once

#include "game/scenes/ManagerStandIn.h"

#include <string_view>

// The unlocks of the staff dresses and stories that visitors drop, standing in until it is built: the play scene starts
// it in its fixed place.
class StaffItemManager : public ManagerStandIn<StaffItemManager> {
public:
    static constexpr std::string_view ClassName = "StaffItemManager";
};
