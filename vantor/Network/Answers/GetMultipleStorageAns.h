#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The player's own multiple fetch: data is an array of one-key objects, category name to record. The caller turns
// `data` back into JSON text and reads its own records from it.
struct GetMultipleStorageAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;

    ENGINE_RECORD_DERIVED(GetMultipleStorageAns, BaseAns, data)
};

} // namespace Vantor::Network
