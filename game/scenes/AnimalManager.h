#pragma once

#include "game/scenes/ManagerStandIn.h"

#include <string_view>

// The animal unlocks and calls of the food bowls, standing in until it is built: the play scene starts it in its fixed
// place.
class AnimalManager : public ManagerStandIn<AnimalManager> {
public:
    static constexpr std::string_view ClassName = "AnimalManager";
};
