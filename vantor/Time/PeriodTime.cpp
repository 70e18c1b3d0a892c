/*
 * Checks a Unix time in seconds against the window; an empty end reads as 1900 and admits nothing
 * current.
 */
#include "vantor/Time/PeriodTime.h"

namespace Vantor::TimeUtility {

bool PeriodTime::IsAvailableTime(int64_t timestampSec) const {
    return begin.GetTimeStamp() <= timestampSec && timestampSec < end.GetTimeStamp();
}

PeriodTime PeriodTime::Clone() const {
    PeriodTime copy;
    copy.begin = begin.Clone();
    copy.end = end.Clone();
    return copy;
}

} // namespace Vantor::TimeUtility
