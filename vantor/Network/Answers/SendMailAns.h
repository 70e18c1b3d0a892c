#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to sending a mail.
struct SendMailAns : BaseAns {
    ENGINE_RECORD_DERIVED(SendMailAns, BaseAns)
};

} // namespace Vantor::Network
