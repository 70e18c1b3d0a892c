#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// A search by nickname: data is one user entry, with whether the user is already a friend. The caller turns `data` back
// into JSON text and reads its own records from it.
struct SearchFriendListAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;

    ENGINE_RECORD_DERIVED(SearchFriendListAns, BaseAns, data)
};

} // namespace Vantor::Network
