#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to the multiple update.
struct SetMultipleStorageAns : BaseAns {
    ENGINE_RECORD_DERIVED(SetMultipleStorageAns, BaseAns)
};

} // namespace Vantor::Network
