/*
 * Loads delivery orders grouped by category and serves them per category or as one combined list.
 * The groups are the loaded data; the combined list is derived from them by Initialize, which
 * therefore has to run after loading and again after any change to the groups.
 */
#include "game/tables/DeliveryOrderTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool DeliveryOrderTable::LoadTable() {
    return LoadContentTable(*this);
}

bool DeliveryOrderTable::Initialize() {
    // Stored before the check, so the combined list is replaced even when validation then fails.
    // It is not part of the JSON record, so loading alone does not fill it.
    _list = MakeList();
    return TableValidation::IsValidIdList<DeliveryOrderTableUnit>(TypeName(), _list, TableValidation::Form::Colon);
}

std::vector<DeliveryOrderTable::Row> DeliveryOrderTable::MakeList() const {
    return GroupedRows::Flatten(categoryDataList);
}

const DeliveryOrderTable::CategoryData* DeliveryOrderTable::GetCategoryData(DeliveryOrder::Category category) const {
    return GroupedRows::FindGroup(categoryDataList, &CategoryData::category, category);
}

std::vector<DeliveryOrder::Category> DeliveryOrderTable::GetCategoryList() const {
    return GroupedRows::GroupKeys(categoryDataList, &CategoryData::category);
}

const std::vector<DeliveryOrderTable::Row>* DeliveryOrderTable::GetList(DeliveryOrder::Category category) const {
    return GroupedRows::FindList(categoryDataList, &CategoryData::category, category);
}

// An id that belongs to another category gives null, as does an absent category.
DeliveryOrderTable::Row DeliveryOrderTable::GetUnit(DeliveryOrder::Category category, int id) const {
    const std::vector<Row>* rows = GetList(category);
    return rows ? GroupedRows::FindById(*rows, id) : nullptr;
}
