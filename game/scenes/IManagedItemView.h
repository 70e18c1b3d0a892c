#pragma once

#include "vantor/Managed/Item.h"

#include <cstdint>

// A widget that shows one managed item: its icon, localised name and amount.
class IManagedItemView {
public:
    virtual ~IManagedItemView() = default;

    virtual void SetItem(const Managed::Item& item) = 0;
    virtual void SetAmount(std::int64_t amount) = 0;
};
