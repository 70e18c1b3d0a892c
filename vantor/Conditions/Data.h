#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

namespace Conditions {

// A condition set authored in a table row (unlock, buy or upgrade conditions). A requirement whose switch is off is
// ignored whatever its values say.
struct Data {
    bool checkMoreExp = false;
    // The experience the player must have at least.
    std::int64_t moreExp = 0;
    bool checkOpenedArea = false;
    // Areas that must all be open.
    std::vector<Managed::AreaCode> openedAreaCodes;
    bool checkItemAmount = false;
    // Things of which the player must have collected at least `amount` each.
    std::vector<Managed::Item> itemAmounts;

    bool operator==(const Data&) const = default;

    ENGINE_RECORD(Data, checkMoreExp, moreExp, checkOpenedArea, openedAreaCodes, checkItemAmount, itemAmounts)
};

} // namespace Conditions
