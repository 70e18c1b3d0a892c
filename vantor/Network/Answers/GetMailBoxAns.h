#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The mailbox: data is one object with a list of gift mails and a list of message mails. The caller turns `data` back
// into JSON text and reads its own records from it.
struct GetMailBoxAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;

    ENGINE_RECORD_DERIVED(GetMailBoxAns, BaseAns, data)
};

} // namespace Vantor::Network
