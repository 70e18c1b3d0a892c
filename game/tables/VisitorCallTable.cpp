#include "game/tables/VisitorCallTable.h"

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

    // Below the first group's threshold the first group still applies, so the walk starts remembering index 0.
    // An empty slot neither applies nor ends the walk.
    std::size_t index = 0;
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const Row& group = (*groups)[i];
        if (!group)
            continue;
        if (!group->Contains(exp))
            break;
        index = i;
    }
    engine::Log::Info(engine::Format("방문객 호출 그룹 인덱스 : calltype({0}), exp({1}), index({2})",
                                     CallTypeName(callType), exp, index));
    return (*groups)[index];
}
