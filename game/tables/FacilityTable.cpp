#include "game/tables/FacilityTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool FacilityTable::Initialize() {
    return IsValidTable(MakeList());
}

std::int64_t FacilityTable::GetAdsRecallAmount(std::int64_t exp) const {
    std::int64_t amount = 0;
    for (const AdsRecall& recall : adsRecallList) {
        if (exp < recall.minimumExp)
            break;
        amount = recall.amount;
    }
    return amount;
}

const FacilityTable::AreaData* FacilityTable::GetAreaData(Managed::AreaCode areaCode) const {
    for (const AreaData& data : areaDataList)
        if (data.areaCode == areaCode)
            return &data;
    return nullptr;
}

int FacilityTable::GetTotalNumUnit() const {
    int count = 0;
    for (const AreaData& data : areaDataList)
        for (const Unit& unit : data.list)
            count += unit ? 1 : 0;
    return count;
}

const std::vector<FacilityTable::Unit>* FacilityTable::GetList(Managed::AreaCode areaCode) const {
    const AreaData* data = GetAreaData(areaCode);
    return data ? &data->list : nullptr;
}

FacilityTable::Unit FacilityTable::GetUnit(std::int32_t id) const {
    for (const AreaData& data : areaDataList)
        for (const Unit& unit : data.list)
            if (unit && unit->id == id)
                return unit;
    return nullptr;
}

std::vector<FacilityTable::Unit> FacilityTable::MakeList() const {
    std::vector<Unit> list;
    for (const AreaData& data : areaDataList)
        list.insert(list.end(), data.list.begin(), data.list.end());
    return list;
}

bool FacilityTable::IsValidTable(const std::vector<Unit>& list) const {
    return TableValidation::IsValidList<FacilityTableUnit, std::int32_t>(
        TypeName(), list, TableValidation::Form::Dash, [](const FacilityTableUnit& row) { return row.id; },
        [](const std::int32_t& id) { return id <= 0; }, [](const std::int32_t& id) { return std::to_string(id); });
}
