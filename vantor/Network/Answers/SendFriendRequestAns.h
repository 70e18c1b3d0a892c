#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to a friend request.
struct SendFriendRequestAns : BaseAns {
    ENGINE_RECORD_DERIVED(SendFriendRequestAns, BaseAns)
};

} // namespace Vantor::Network
