#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The start-up information handed out before login: data is the DBInitialInfo record. The caller turns `data` back into
// JSON text and reads its own records from it.
struct InitialInfoAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;

    ENGINE_RECORD_DERIVED(InitialInfoAns, BaseAns, data)
};

} // namespace Vantor::Network
