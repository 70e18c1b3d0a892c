#pragma once

#include "game/tables/DeliveryOrderTableUnit.h"

#include <memory>

// One row of the delivery list: the order's table row.
struct UIDeliveryScrollerData {
    std::shared_ptr<DeliveryOrderTableUnit> tbUnit;
};
