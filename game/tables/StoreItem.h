#pragma once

#include "game/tables/StoreTableItemUnit.h"

#include <cstdint>
#include <memory>

// The store's run-time object for one catalogue row. It shares the row with the table and caches the row's season
// window, in Unix seconds, once it has been worked out (0 until then).
class StoreItem {
public:
    explicit StoreItem(std::shared_ptr<const StoreTableItemUnit> tableUnit);

    // The catalogue row; null only for an item made without one.
    const std::shared_ptr<const StoreTableItemUnit>& TableUnit() const { return _tableUnit; }

    std::int64_t BeginPeriodTimeStamp() const { return _beginPeriodTimeStamp; }
    std::int64_t EndPeriodTimeStamp() const { return _endPeriodTimeStamp; }

private:
    std::shared_ptr<const StoreTableItemUnit> _tableUnit;
    std::int64_t _beginPeriodTimeStamp = 0;
    std::int64_t _endPeriodTimeStamp = 0;
};
