#include "game/tables/ItemMakingTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool ItemMakingTable::Initialize() {
    _list = MakeList();
    return TableValidation::IsValidList<ItemMakingTableUnit, int>(
        TypeName(), _list, TableValidation::Form::Colon, [](const ItemMakingTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

std::vector<ItemMakingTable::Row> ItemMakingTable::MakeList() const {
    std::vector<Row> all;
    for (const auto& data : categoryDataList)
        all.insert(all.end(), data.list.begin(), data.list.end());
    return all;
}

const ItemMakingTable::CategoryData* ItemMakingTable::GetCategoryData(ItemMaking::Category category) const {
    for (const auto& data : categoryDataList) {
        if (data.category == category)
            return &data;
    }
    return nullptr;
}

std::vector<ItemMaking::Category> ItemMakingTable::GetCategoryList() const {
    std::vector<ItemMaking::Category> categories;
    categories.reserve(categoryDataList.size());
    for (const auto& data : categoryDataList)
        categories.push_back(data.category);
    return categories;
}

const std::vector<ItemMakingTable::Row>* ItemMakingTable::GetList(ItemMaking::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->list : nullptr;
}

ItemMakingTable::Row ItemMakingTable::GetUnit(ItemMaking::Category category, int id) const {
    const std::vector<Row>* rows = GetList(category);
    if (!rows)
        return nullptr;
    for (const auto& row : *rows) {
        if (row && row->id == id)
            return row;
    }
    return nullptr;
}
