/*
 * Picks the call group for a type of call and an experience value. GetList chooses the list,
 * ExperienceBand finds the position in it, and GetUnit logs the choice and returns a shared
 * pointer to the group.
 */
#include "game/tables/VisitorCallTable.h"

#include "game/tables/ExperienceBand.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <string>

namespace {

std::string CallTypeName(Visitor::CallType callType) {
    switch (callType) {
    case Visitor::CallType::None:
        return "None";
    case Visitor::CallType::Manual:
        return "Manual";
    case Visitor::CallType::Ad:
        return "Ad";
    case Visitor::CallType::Staff:
        return "Staff";
    }
    // Reached only by a value that has no enumerator above, which is then written as its number.
    return std::to_string(static_cast<int>(callType));
}

} // namespace

const std::vector<VisitorCallTable::Row>* VisitorCallTable::GetList(Visitor::CallType callType) const {
    switch (callType) {
    case Visitor::CallType::Manual:
        return &manualList;
    case Visitor::CallType::Ad:
    case Visitor::CallType::Staff:
        return &adList;
    default:
        return nullptr;
    }
}

VisitorCallTable::Row VisitorCallTable::GetUnit(Visitor::CallType callType, std::int64_t exp) const {
    const std::vector<Row>* groups = GetList(callType);
    // An empty list has no group to fall back on; the callers treat a missing group as nobody to call.
    if (!groups || groups->empty())
        return nullptr;

    // With groups from 0, 100 and 500, an experience of 250 gives index 1. The index is used below
    // without a bounds check, so it must lie inside the list, which is known not to be empty here.
    const std::size_t index = ExperienceBand::GroupIndex(*groups, exp);
    engine::Log::Info(engine::Format("방문객 호출 그룹 인덱스 : calltype({0}), exp({1}), index({2})",
                                     CallTypeName(callType), exp, index));
    return (*groups)[index];
}

bool VisitorCallTable::LoadTable() {
    return LoadContentTable(*this);
}
