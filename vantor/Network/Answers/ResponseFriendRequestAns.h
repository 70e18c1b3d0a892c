#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to accepting or declining a friend request.
struct ResponseFriendRequestAns : BaseAns {
    ENGINE_RECORD_DERIVED(ResponseFriendRequestAns, BaseAns)
};

} // namespace Vantor::Network
