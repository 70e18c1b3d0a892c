#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/DeliveryOrder.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <vector>

// Which orders are offered, and how many at a renewal, from an experience on.
class DeliveryOrderGroupTableUnit : public Vantor::Framework::BaseTable {
public:
    std::int64_t minExp = 0;
    std::int32_t numOrder = 0;
    std::vector<DeliveryOrder::Weight> orders;

    bool Contains(std::int64_t exp) const { return exp >= minExp; }

    ENGINE_RECORD(DeliveryOrderGroupTableUnit, minExp, numOrder, orders)
};
