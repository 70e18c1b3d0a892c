#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to marking a mail read.
struct ReadMailAns : BaseAns {
    ENGINE_RECORD_DERIVED(ReadMailAns, BaseAns)
};

} // namespace Vantor::Network
