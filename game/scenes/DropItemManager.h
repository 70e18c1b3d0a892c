#pragma once

#include "game/scenes/ManagerStandIn.h"

#include <string_view>

// The field's drops (restored payments, garbage and bait generated over time), standing in until it is built: the play
// scene starts it in its fixed place.
class DropItemManager : public ManagerStandIn<DropItemManager> {
public:
    static constexpr std::string_view ClassName = "DropItemManager";
};
