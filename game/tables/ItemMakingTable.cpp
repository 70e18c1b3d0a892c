/*
 * Keeps recipes grouped by category and also as one flat list, which Initialize builds and
 * validates. Look-ups by category read the groups directly, so they do not depend on Initialize
 * having run.
 */
#include "game/tables/ItemMakingTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool ItemMakingTable::LoadTable() {
    return LoadContentTable(*this);
}

bool ItemMakingTable::Initialize() {
    // Assigning replaces the old list, so a repeated call adds no duplicates. The new list stays
    // in place even when validation fails.
    _list = MakeList();
    return TableValidation::IsValidIdList<ItemMakingTableUnit>(TypeName(), _list, TableValidation::Form::Colon);
}

std::vector<ItemMakingTable::Row> ItemMakingTable::MakeList() const {
    return GroupedRows::Flatten(categoryDataList);
}

const ItemMakingTable::CategoryData* ItemMakingTable::GetCategoryData(ItemMaking::Category category) const {
    return GroupedRows::FindGroup(categoryDataList, &CategoryData::category, category);
}

std::vector<ItemMaking::Category> ItemMakingTable::GetCategoryList() const {
    return GroupedRows::GroupKeys(categoryDataList, &CategoryData::category);
}

const std::vector<ItemMakingTable::Row>* ItemMakingTable::GetList(ItemMaking::Category category) const {
    return GroupedRows::FindList(categoryDataList, &CategoryData::category, category);
}

// An id that exists only under another category gives null.
ItemMakingTable::Row ItemMakingTable::GetUnit(ItemMaking::Category category, int id) const {
    const std::vector<Row>* rows = GetList(category);
    return rows ? GroupedRows::FindById(*rows, id) : nullptr;
}
