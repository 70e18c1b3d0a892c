#pragma once

#include <cstdint>

// The kinds of behaviour a character runs (a behaviour's handle id is its kind's value) and the results with which a
// behaviour ends.
namespace CharacterBehavior {

enum class Type : std::int32_t {
    None = 0,
    MoveToTarget = 1,
    TrimFlowers = 2,
    CleanUp = 3,
    CollectPayment = 4,
    Promote = 5,
    ProcessOrder = 6,
    Delivery = 7,
    KickOut = 8,
    BuyFlower = 9,
    VisitFacility = 10,
};

enum class Result : std::int32_t {
    Success = 0,
    InvalidTarget = 1,
    StopedByCommand = 2,
    Disrupter = 3,
    Dirty = 4,
    NoFlower = 5,
    NoGate = 6,
};

} // namespace CharacterBehavior
