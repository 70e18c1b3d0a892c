/*
 * Picks the group of delivery orders that applies to a player's experience within a category. The
 * category's list is looked up first, and the experience then selects a position in it. This
 * relies on the groups being stored in ascending order of minExp, which nothing here sorts or
 * checks.
 */
#include "game/tables/DeliveryOrderGroupTable.h"

#include "game/tables/DeliveryOrderNames.h"
#include "game/tables/ExperienceBand.h"
#include "game/tables/GroupedRows.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>

const DeliveryOrderGroupTable::CategoryData*
DeliveryOrderGroupTable::GetCategoryData(DeliveryOrder::Category category) const {
    return GroupedRows::FindGroup(categoryDataList, &CategoryData::category, category);
}

std::vector<DeliveryOrder::Category> DeliveryOrderGroupTable::GetCategoryList() const {
    return GroupedRows::GroupKeys(categoryDataList, &CategoryData::category);
}

const std::vector<DeliveryOrderGroupTable::Row>*
DeliveryOrderGroupTable::GetList(DeliveryOrder::Category category) const {
    return GroupedRows::FindList(categoryDataList, &CategoryData::category, category);
}

DeliveryOrderGroupTable::Row DeliveryOrderGroupTable::GetUnit(DeliveryOrder::Category category,
                                                              std::int64_t exp) const {
    const std::vector<Row>* rows = GetList(category);
    // A category without groups has no row to fall back on.
    if (!rows || rows->empty())
        return nullptr;

    // With groups starting at 0, 100 and 500, an experience of 250 gives index 1. The list must
    // not be empty here, since even an experience below every group yields the first index.
    const std::size_t index = ExperienceBand::GroupIndex(*rows, exp);
    // Written at every successful lookup, so frequent callers also fill the log.
    engine::Log::Info(engine::Format("배달 그룹 인덱스 : category({0}), exp({1}), index({2})",
                                     DeliveryOrder::Name(category), exp, index));
    return (*rows)[index];
}

bool DeliveryOrderGroupTable::LoadTable() {
    return LoadContentTable(*this);
}
