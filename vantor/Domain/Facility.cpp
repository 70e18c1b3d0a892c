/*
 * Copies facility parameters and detects the last growth step.
 */
#include "vantor/Domain/Facility.h"

namespace Facility {

// Copies field by field, so a field added to Parameter must be added here too.
Parameter Parameter::Clone() const {
    Parameter copy;
    copy.code = code;
    copy.value = value;
    copy.item = item.Clone();
    return copy;
}

bool GrowthStep::IsMaxStep() const {
    // Either value alone ends growth: an interval of 60 with 0 supplies is already the last step.
    return supplyInterval <= 0 || numSupplies <= 0;
}

} // namespace Facility
