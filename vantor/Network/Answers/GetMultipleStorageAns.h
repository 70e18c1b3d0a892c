#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

#include <cstdint>
#include <map>
#include <string>

namespace Vantor::Network {

// The player's own multiple fetch: data is an array of one-key objects, category name to record. The caller turns
// `data` back into JSON text and reads its own records from it.
struct GetMultipleStorageAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;
    // The server's revision of each category asked for (0: never stored); empty from a server without revisions.
    std::map<std::string, std::int64_t> revisions;

    ENGINE_RECORD_DERIVED(GetMultipleStorageAns, BaseAns, data, revisions)
};

} // namespace Vantor::Network
