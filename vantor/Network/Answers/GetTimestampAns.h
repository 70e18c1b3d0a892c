#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vantor::Network {

// The server's clock.
struct GetTimestampAns : BaseAns {
    struct Data {
        // Unix milliseconds, UTC.
        std::int64_t timestamp = 0;

        ENGINE_RECORD(Data, timestamp)
    };

    // None when the answer had no data, or null.
    std::optional<Data> data;

    ENGINE_RECORD_DERIVED(GetTimestampAns, BaseAns, data)
};

} // namespace Vantor::Network
