#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to deleting a mail.
struct DeleteMailAns : BaseAns {
    ENGINE_RECORD_DERIVED(DeleteMailAns, BaseAns)
};

} // namespace Vantor::Network
