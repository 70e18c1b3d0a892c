#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/IdWeight.h"

#include <cstdint>

// The delivery orders' shared codes and the weights of a delivery-order group.
namespace DeliveryOrder {

enum class Category : std::int32_t {
    None = 0,
    Bouquet = 1,
};

enum class State : std::int32_t {
    None = 0,
    Deliverable = 1,
    OnDelivery = 2,
    Rewardable = 3,
    Rewarded = 4,
};

// The relative chance of one delivery-order row.
using Weight = ::IdWeight;

} // namespace DeliveryOrder
