#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>

namespace Managed {

// Something the player can own, win, pay or be given: rewards, prices, costs, drops, requirements, mail gifts and
// inventory entries. Stored as {"code","id","amount"}.
struct Item {
    Code code = Code::None;
    int id = 0;
    std::int64_t amount = 0;

    Item() = default;
    Item(Code code, int id, std::int64_t amount) : code(code), id(id), amount(amount) {}
    Item(const Identity& identity, std::int64_t amount) : code(identity.code), id(identity.id), amount(amount) {}

    Item Clone() const { return *this; }
    void SetEmpty() { *this = Item{}; }
    bool Equal(const Item& target) const { return *this == target; }

    bool operator==(const Item&) const = default;

    ENGINE_RECORD(Item, code, id, amount)
};

} // namespace Managed
