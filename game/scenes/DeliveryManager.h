#pragma once

#include "game/scenes/ManagerStandIn.h"

#include <string_view>

// The delivery orders and their staff, standing in until it is built: the play scene starts it in its fixed place.
class DeliveryManager : public ManagerStandIn<DeliveryManager> {
public:
    static constexpr std::string_view ClassName = "DeliveryManager";

    // Authored with the scene: the seconds between two checks of the orders.
    int checkInterval = 3;
};
