#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

namespace Managed {

// A counted value of a thing whose kind the holder already knows (quests use it).
struct Amount {
    int id = 0;
    std::int64_t amount = 0;

    Amount() = default;
    Amount(int id, std::int64_t amount) : id(id), amount(amount) {}

    Amount Clone() const { return *this; }

    bool operator==(const Amount&) const = default;

    ENGINE_RECORD(Amount, id, amount)
};

} // namespace Managed
