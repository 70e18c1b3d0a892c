#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Time/SerializableTime.h"

#include <cstdint>

namespace Vantor::TimeUtility {

// A fixed window between two times; the begin belongs to it, the end does not.
class PeriodTime {
public:
    SerializableTime begin;
    SerializableTime end;

    bool IsAvailableTime(int64_t timestampSec) const;
    PeriodTime Clone() const;

    ENGINE_RECORD(PeriodTime, begin, end)
};

} // namespace Vantor::TimeUtility
