#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <string>

namespace Vantor::Network {

// What every server answer carries. The field names are the answer's JSON keys; a missing key keeps the default, so
// an answer without "code" reads as 0, which is no success.
struct BaseAns {
    // A ServerResult value.
    std::int32_t code = 0;
    std::string message;

    ENGINE_RECORD(BaseAns, code, message)
};

} // namespace Vantor::Network
