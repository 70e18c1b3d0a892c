#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/DeliveryOrder.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <cstdint>

// One delivery order: a customer wants an item, delivered within a time, and pays a reward.
class DeliveryOrderTableUnit : public Vantor::Framework::BaseTable {
public:
    std::int32_t id = 0;
    DeliveryOrder::Category category = DeliveryOrder::Category::None;
    // The visitor row shown as the customer.
    std::int32_t ordererID = 0;
    // A consumable and how many of it.
    Managed::Item orderedItem;
    // Seconds from the start of the delivery until it can be completed.
    std::int32_t requiredTime = 0;
    Managed::Item reward;

    ENGINE_RECORD(DeliveryOrderTableUnit, id, category, ordererID, orderedItem, requiredTime, reward)
};
