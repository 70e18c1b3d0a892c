#pragma once

#include <cstdint>
#include <string>

// What falls onto the field: the kind of a dropped thing (which template and behaviour it has) and the code of its
// look (which sprite library it shows).
namespace DropItem {

enum class Code : std::int32_t {
    None = 0,
    Coin = 101,
    Acorn = 102,
    Shell = 103,
    Gem = 104,
    StaffDress = 401,
    StaffStory = 402,
    VisitorStory = 601,
    FishingBait = 801,
    Garbage = 10001,
};

enum class Kind : std::int32_t {
    None = 0,
    Payment = 1,
    Garbage = 2,
    FishingBait = 3,
};

// The enumerator's name as log lines print it; a number without a name prints as the number.
std::string Name(Code code);
std::string Name(Kind kind);

} // namespace DropItem
