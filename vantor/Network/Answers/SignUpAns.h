#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vantor::Network {

// The sign-up answer; a success carries the session's token.
struct SignUpAns : BaseAns {
    struct Data {
        // The bearer token of the new session.
        std::string accessToken;

        ENGINE_RECORD(Data, accessToken)
    };

    // None when the answer had no data, or null.
    std::optional<Data> data;

    ENGINE_RECORD_DERIVED(SignUpAns, BaseAns, data)
};

} // namespace Vantor::Network
