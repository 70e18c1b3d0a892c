#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

#include <cstdint>
#include <map>
#include <string>

namespace Vantor::Network {

// The answer to the multiple update.
struct SetMultipleStorageAns : BaseAns {
    // Success: the new revision of each category stored. STALE_REVISION: the server's revision of each category whose
    // named revision was stale. Empty from a server without revisions.
    std::map<std::string, std::int64_t> revisions;

    ENGINE_RECORD_DERIVED(SetMultipleStorageAns, BaseAns, revisions)
};

} // namespace Vantor::Network
