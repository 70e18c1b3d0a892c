#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// A friend's multiple fetch, shaped as the player's own. The caller turns `data` back into JSON text and reads its own
// records from it.
struct GetFriendMultipleStorageAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;

    ENGINE_RECORD_DERIVED(GetFriendMultipleStorageAns, BaseAns, data)
};

} // namespace Vantor::Network
