#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "vantor/Network/BaseAns.h"

namespace Vantor::Network {

// The answer to a coupon use. The caller turns `data` back into JSON text and reads its own records from it.
struct UseCouponAns : BaseAns {
    // As parsed, untyped; null when the answer had none.
    engine::JsonValue data;

    ENGINE_RECORD_DERIVED(UseCouponAns, BaseAns, data)
};

} // namespace Vantor::Network
