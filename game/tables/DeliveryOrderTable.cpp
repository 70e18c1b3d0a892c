#include "game/tables/DeliveryOrderTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool DeliveryOrderTable::Initialize() {
    _list = MakeList();
    return TableValidation::IsValidList<DeliveryOrderTableUnit, int>(
        TypeName(), _list, TableValidation::Form::Colon, [](const DeliveryOrderTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

std::vector<DeliveryOrderTable::Row> DeliveryOrderTable::MakeList() const {
    std::vector<Row> all;
    for (const auto& data : categoryDataList)
        all.insert(all.end(), data.list.begin(), data.list.end());
    return all;
}

const DeliveryOrderTable::CategoryData* DeliveryOrderTable::GetCategoryData(DeliveryOrder::Category category) const {
    for (const auto& data : categoryDataList) {
        if (data.category == category)
            return &data;
    }
    return nullptr;
}

std::vector<DeliveryOrder::Category> DeliveryOrderTable::GetCategoryList() const {
    std::vector<DeliveryOrder::Category> categories;
    categories.reserve(categoryDataList.size());
    for (const auto& data : categoryDataList)
        categories.push_back(data.category);
    return categories;
}

const std::vector<DeliveryOrderTable::Row>* DeliveryOrderTable::GetList(DeliveryOrder::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->list : nullptr;
}

DeliveryOrderTable::Row DeliveryOrderTable::GetUnit(DeliveryOrder::Category category, int id) const {
    const std::vector<Row>* rows = GetList(category);
    if (!rows)
        return nullptr;
    for (const auto& row : *rows) {
        if (row && row->id == id)
            return row;
    }
    return nullptr;
}
