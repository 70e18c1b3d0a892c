#include "game/tables/QuestTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool QuestTable::Initialize() {
    const std::vector<std::shared_ptr<QuestTableUnit>> list = MakeList();
    return TableValidation::IsValidList<QuestTableUnit, int>(
        TypeName(), list, TableValidation::Form::Colon, [](const QuestTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

const QuestTable::CategoryData* QuestTable::GetCategoryData(Quest::Category category) const {
    for (const CategoryData& data : categoryDataList)
        if (data.category == category)
            return &data;
    return nullptr;
}

std::vector<Quest::Category> QuestTable::GetCategoryList() const {
    std::vector<Quest::Category> categories;
    categories.reserve(categoryDataList.size());
    for (const CategoryData& data : categoryDataList)
        categories.push_back(data.category);
    return categories;
}

const std::vector<std::shared_ptr<QuestTableUnit>>* QuestTable::GetList(Quest::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->list : nullptr;
}

std::shared_ptr<QuestTableUnit> QuestTable::GetUnit(Quest::Category category, int id) const {
    const auto* list = GetList(category);
    if (!list)
        return nullptr;
    for (const auto& row : *list)
        if (row && row->id == id)
            return row;
    return nullptr;
}

std::vector<std::shared_ptr<QuestTableUnit>> QuestTable::MakeList() const {
    std::vector<std::shared_ptr<QuestTableUnit>> list;
    for (const CategoryData& data : categoryDataList)
        list.insert(list.end(), data.list.begin(), data.list.end());
    return list;
}
