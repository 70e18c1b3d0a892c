#pragma once

#include "game/scenes/ManagerStandIn.h"

#include <string_view>

// The catchable fish of the player's fishing level, standing in until it is built: the play scene starts it in its
// fixed place.
class FishingManager : public ManagerStandIn<FishingManager> {
public:
    static constexpr std::string_view ClassName = "FishingManager";
};
