#pragma once

#include <cstdint>

namespace Managed {

// The kind of a managed thing. An item's id is the row id of the thing in the static table of its kind; stored
// records keep the number, so a value without a name here still reads back unchanged.
enum class Code : std::int32_t {
    None = 0,
    Exp = 1,
    Currency = 101,
    Area = 201,
    AreaProduct = 202,
    Facility = 301,
    Staff = 401,
    StaffDress = 402,
    StaffStory = 403,
    Visitor = 601,
    VisitorStory = 602,
    Animal = 701,
    Consumables = 801,
};

} // namespace Managed
