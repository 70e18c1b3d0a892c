#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to ending a friendship.
struct UnfriendAns : BaseAns {
    ENGINE_RECORD_DERIVED(UnfriendAns, BaseAns)
};

} // namespace Vantor::Network
