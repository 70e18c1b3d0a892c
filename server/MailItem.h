#pragma once

#include <cstdint>
#include <tuple>

namespace PetalServer {

// One attachment of a mail: the item's kind, its id within the kind and how many. Amounts are 64-bit end to end.
struct MailItem {
    std::int32_t code = 0;
    std::int32_t id = 0;
    std::int64_t amount = 0;

    bool operator==(const MailItem&) const = default;
    bool operator<(const MailItem& other) const {
        return std::tie(code, id, amount) < std::tie(other.code, other.id, other.amount);
    }
};

} // namespace PetalServer
