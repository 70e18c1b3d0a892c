#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to a single category's update.
struct SetStorageAns : BaseAns {
    ENGINE_RECORD_DERIVED(SetStorageAns, BaseAns)
};

} // namespace Vantor::Network
