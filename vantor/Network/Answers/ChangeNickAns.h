#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to a nickname change; its data is not read by the game. The caller turns `data` back into JSON text and
// reads its own records from it.
struct ChangeNickAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;

    ENGINE_RECORD_DERIVED(ChangeNickAns, BaseAns, data)
};

} // namespace Vantor::Network
