#include "game/tables/AreaProductTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool AreaProductTable::Initialize() {
    _list = MakeList();
    return TableValidation::IsValidList<AreaProductTableUnit, int>(
        TypeName(), _list, TableValidation::Form::Colon, [](const AreaProductTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

std::vector<AreaProductTable::Row> AreaProductTable::MakeList() const {
    std::vector<Row> rows;
    for (const auto& areaData : areaDataList)
        rows.insert(rows.end(), areaData.list.begin(), areaData.list.end());
    return rows;
}

const AreaProductTable::AreaData* AreaProductTable::GetAreaData(Managed::AreaCode areaCode) const {
    for (const auto& areaData : areaDataList)
        if (areaData.areaCode == areaCode)
            return &areaData;
    return nullptr;
}

std::vector<Managed::AreaCode> AreaProductTable::GetAreaCodeList() const {
    std::vector<Managed::AreaCode> areaCodes;
    areaCodes.reserve(areaDataList.size());
    for (const auto& areaData : areaDataList)
        areaCodes.push_back(areaData.areaCode);
    return areaCodes;
}

const std::vector<AreaProductTable::Row>* AreaProductTable::GetList(Managed::AreaCode areaCode) const {
    const AreaData* areaData = GetAreaData(areaCode);
    return areaData ? &areaData->list : nullptr;
}

AreaProductTable::Row AreaProductTable::GetUnit(Managed::AreaCode areaCode, int id) const {
    const std::vector<Row>* rows = GetList(areaCode);
    if (!rows)
        return nullptr;
    for (const auto& row : *rows)
        if (row && row->id == id)
            return row;
    return nullptr;
}

AreaProductTable::Row AreaProductTable::GetUnit(int id) const {
    for (const auto& row : _list)
        if (row && row->id == id)
            return row;
    return nullptr;
}
