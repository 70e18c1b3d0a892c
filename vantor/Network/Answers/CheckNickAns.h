#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to a nickname check.
struct CheckNickAns : BaseAns {
    ENGINE_RECORD_DERIVED(CheckNickAns, BaseAns)
};

} // namespace Vantor::Network
