#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/IdWeight.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

// The visitors' shared codes and small records: the callers waiting at the flower shop, the call table's weights and
// a visitor row's own drops.
namespace Visitor {

enum class Kind : std::int32_t {
    None = 0,
    FlowerBuyer = 1,
    Disrupter = 2,
    Thief = 3,
    AquariumVisitor = 4,
    ADSalesman = 5,
    ADMusician = 6,
    CoinDropper = 7,
};

enum class CallType : std::int32_t {
    None = 0,
    Manual = 1,
    Ad = 2,
    Staff = 3,
};

enum class DropCode : std::int32_t {
    None = 0,
    VisitorItem = 1,
    StaffItem = 2,
};

// One visitor waiting to be spawned, and how it was called.
struct Call {
    int id = 0;
    CallType callType = CallType::None;

    Call() = default;
    Call(int id, CallType callType) : id(id), callType(callType) {}

    Call Clone() const { return Call(id, callType); }

    bool operator==(const Call&) const = default;
    ENGINE_RECORD(Call, id, callType)
};

// The relative chance of one visitor row.
using Weight = ::IdWeight;

// The relative chance of one visitor kind in the automatic calls.
struct AutoCallWeight {
    Kind kind = Kind::None;
    int weight = 0;

    AutoCallWeight() = default;
    AutoCallWeight(Kind kind, int weight) : kind(kind), weight(weight) {}

    bool operator==(const AutoCallWeight&) const = default;
    ENGINE_RECORD(AutoCallWeight, kind, weight)
};

// What a visitor may leave behind; the chance is in ten-thousandths, so 10000 always drops.
struct Drop {
    DropCode dropCode = DropCode::None;
    int dropProbability = 0;
    std::vector<Managed::Item> items;

    bool operator==(const Drop&) const = default;
    ENGINE_RECORD(Drop, dropCode, dropProbability, items)
};

} // namespace Visitor
