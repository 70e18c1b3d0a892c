#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// Recommended players: data is an array of user entries. The caller turns `data` back into JSON text and reads its own
// records from it.
struct RecommendFriendListAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;

    ENGINE_RECORD_DERIVED(RecommendFriendListAns, BaseAns, data)
};

} // namespace Vantor::Network
