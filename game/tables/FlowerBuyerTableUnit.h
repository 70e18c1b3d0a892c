#pragma once

#include "game/tables/VisitorTableUnit.h"

#include <cstdint>

// A visitor who comes to the flower shop to buy one kind of flower.
struct FlowerBuyerTableUnit : VisitorTableUnit {
    // The flower-shop area product it buys.
    std::int32_t productID = 0;
    // Seconds it shows its order.
    float orderTime = 5.0f;
    // Chance out of 10000 that it orders once more after paying: 0 never, 10000 always.
    std::int32_t reorderProbability = 0;
    // Seconds an emotion balloon stays over it.
    float emoticonTime = 3.0f;
    // How many times in its whole visit it looks for an after-payment facility before it leaves.
    std::int32_t tryAfterpaymentCount = 0;

    ENGINE_RECORD_DERIVED(FlowerBuyerTableUnit, VisitorTableUnit, productID, orderTime, reorderProbability,
                          emoticonTime, tryAfterpaymentCount)
};
