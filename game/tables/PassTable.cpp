/*
 * Checks the steps of each experience pass after loading and looks them up by experience value or
 * by position. The step look-ups and the count go through GetList, so a pass absent from the table
 * gives null or 0. GetUnitCategory goes the other way, from a value to the pass that has it.
 */
#include "game/tables/PassTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

#include <cstddef>
#include <string>

bool PassTable::LoadTable() {
    return LoadContentTable(*this);
}

bool PassTable::Initialize() {
    for (const CategoryData& data : categoryDataList) {
        // A step has no id, so its experience value is the key tested for repeats, one pass at a
        // time.
        const bool valid = TableValidation::IsValidList<PassTableUnit, std::int64_t>(
            TypeName(), data.list, TableValidation::Form::Pass, [](const PassTableUnit& row) { return row.value; }, {},
            [](const std::int64_t& value) { return std::to_string(value); });
        if (!valid)
            return false;
    }
    return true;
}

const PassTable::CategoryData* PassTable::GetCategoryData(Pass::Category category) const {
    return GroupedRows::FindGroup(categoryDataList, &CategoryData::category, category);
}

const std::vector<std::shared_ptr<PassTableUnit>>* PassTable::GetList(Pass::Category category) const {
    return GroupedRows::FindList(categoryDataList, &CategoryData::category, category);
}

std::shared_ptr<PassTableUnit> PassTable::GetUnit(Pass::Category category, std::int64_t value) const {
    const auto* list = GetList(category);
    if (!list)
        return nullptr;
    // The match is exact: with steps at 100 and 200, the value 150 finds nothing. A slot may be
    // null, so the row is tested before its value.
    for (const auto& row : *list)
        if (row && row->value == value)
            return row;
    return nullptr;
}

std::shared_ptr<PassTableUnit> PassTable::GetUnitWithIndex(Pass::Category category, int index) const {
    const auto* list = GetList(category);
    // The sign is tested before the cast, because -1 as std::size_t would become a huge index.
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size())
        return nullptr;
    return (*list)[static_cast<std::size_t>(index)];
}

int PassTable::GetUnitCount(Pass::Category category) const {
    const auto* list = GetList(category);
    return list ? static_cast<int>(list->size()) : 0;
}

Pass::Category PassTable::GetUnitCategory(std::int64_t value) const {
    for (const CategoryData& data : categoryDataList)
        for (const auto& row : data.list)
            if (row && row->value == value)
                return data.category;
    return Pass::Category::None;
}
