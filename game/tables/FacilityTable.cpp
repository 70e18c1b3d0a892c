/*
 * Gives access to the facilities by area or by id, and works out the advert-recall amount for an
 * experience value. Ids are checked over the flattened list because `GetUnit` searches across
 * areas and returns one row per id.
 */
#include "game/tables/FacilityTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool FacilityTable::LoadTable() {
    return LoadContentTable(*this);
}

bool FacilityTable::Initialize() {
    return IsValidTable(MakeList());
}

std::int64_t FacilityTable::GetAdsRecallAmount(std::int64_t exp) const {
    std::int64_t amount = 0;
    for (const AdsRecall& recall : adsRecallList) {
        // Relies on the ascending order: with entries (100, 50) and (500, 80), an experience of
        // 300 takes 50 and stops at 500, while 99 stops at once and returns 0.
        if (exp < recall.minimumExp)
            break;
        amount = recall.amount;
    }
    return amount;
}

const FacilityTable::AreaData* FacilityTable::GetAreaData(Managed::AreaCode areaCode) const {
    return GroupedRows::FindGroup(areaDataList, &AreaData::areaCode, areaCode);
}

int FacilityTable::GetTotalNumUnit() const {
    int count = 0;
    for (const AreaData& data : areaDataList)
        for (const Unit& unit : data.list)
            count += unit ? 1 : 0;
    return count;
}

const std::vector<FacilityTable::Unit>* FacilityTable::GetList(Managed::AreaCode areaCode) const {
    return GroupedRows::FindList(areaDataList, &AreaData::areaCode, areaCode);
}

FacilityTable::Unit FacilityTable::GetUnit(std::int32_t id) const {
    return GroupedRows::FindByIdInGroups(areaDataList, id);
}

std::vector<FacilityTable::Unit> FacilityTable::MakeList() const {
    return GroupedRows::Flatten(areaDataList);
}

bool FacilityTable::IsValidTable(const std::vector<Unit>& list) const {
    return TableValidation::IsValidIdList<FacilityTableUnit>(TypeName(), list, TableValidation::Form::Dash);
}
