#include "game/tables/DeliveryOrderGroupTable.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <string>

namespace {

std::string CategoryName(DeliveryOrder::Category category) {
    switch (category) {
    case DeliveryOrder::Category::None:
        return "None";
    case DeliveryOrder::Category::Bouquet:
        return "Bouquet";
    }
    return std::to_string(static_cast<std::int32_t>(category));
}

} // namespace

const DeliveryOrderGroupTable::CategoryData*
DeliveryOrderGroupTable::GetCategoryData(DeliveryOrder::Category category) const {
    for (const auto& data : categoryDataList) {
        if (data.category == category)
            return &data;
    }
    return nullptr;
}

std::vector<DeliveryOrder::Category> DeliveryOrderGroupTable::GetCategoryList() const {
    std::vector<DeliveryOrder::Category> categories;
    categories.reserve(categoryDataList.size());
    for (const auto& data : categoryDataList)
        categories.push_back(data.category);
    return categories;
}

const std::vector<DeliveryOrderGroupTable::Row>*
DeliveryOrderGroupTable::GetList(DeliveryOrder::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->list : nullptr;
}

DeliveryOrderGroupTable::Row DeliveryOrderGroupTable::GetUnit(DeliveryOrder::Category category,
                                                              std::int64_t exp) const {
    const std::vector<Row>* rows = GetList(category);
    // A category without groups has no row to fall back on.
    if (!rows || rows->empty())
        return nullptr;

    std::size_t index = 0;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const DeliveryOrderGroupTableUnit* row = (*rows)[i].get();
        // An empty slot has no threshold; the walk steps over it.
        if (!row)
            continue;
        if (!row->Contains(exp))
            break;
        index = i;
    }
    engine::Log::Info(
        engine::Format("배달 그룹 인덱스 : category({0}), exp({1}), index({2})", CategoryName(category), exp, index));
    return (*rows)[index];
}
