/*
 * Keeps products in area groups plus one flat list made from them. Lookups with an area read the
 * groups directly, while those by id alone read the flat list, so Initialize must run after the
 * groups change.
 */
#include "game/tables/AreaProductTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool AreaProductTable::LoadTable() {
    return LoadContentTable(*this);
}

bool AreaProductTable::Initialize() {
    // Gathered before the check because ids must be unique across areas, not just within one
    // group.
    _list = MakeList();
    return TableValidation::IsValidIdList<AreaProductTableUnit>(TypeName(), _list, TableValidation::Form::Colon);
}

std::vector<AreaProductTable::Row> AreaProductTable::MakeList() const {
    return GroupedRows::Flatten(areaDataList);
}

const AreaProductTable::AreaData* AreaProductTable::GetAreaData(Managed::AreaCode areaCode) const {
    return GroupedRows::FindGroup(areaDataList, &AreaData::areaCode, areaCode);
}

std::vector<Managed::AreaCode> AreaProductTable::GetAreaCodeList() const {
    return GroupedRows::GroupKeys(areaDataList, &AreaData::areaCode);
}

const std::vector<AreaProductTable::Row>* AreaProductTable::GetList(Managed::AreaCode areaCode) const {
    return GroupedRows::FindList(areaDataList, &AreaData::areaCode, areaCode);
}

AreaProductTable::Row AreaProductTable::GetUnit(Managed::AreaCode areaCode, int id) const {
    const std::vector<Row>* rows = GetList(areaCode);
    // A missing group and a missing id both end in null.
    return rows ? GroupedRows::FindById(*rows, id) : nullptr;
}

AreaProductTable::Row AreaProductTable::GetUnit(int id) const {
    return GroupedRows::FindById(_list, id);
}
