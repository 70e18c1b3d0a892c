/*
 * Looks up facility slots by area and by layout code, and joins them to the facilities that name
 * them. The area lookups share the `GroupedRows` helpers, while validation works on all areas
 * flattened into one list. `LinkFacilities` writes into the slot rows themselves, so it has to run
 * after the rows are loaded and before anyone reads their `facilities`.
 */
#include "game/tables/FacilityLayoutTable.h"

#include "game/tables/FacilityTable.h"
#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"
#include "game/tables/defines/FacilityLayoutCodeName.h"

bool FacilityLayoutTable::LoadTable() {
    return LoadContentTable(*this);
}

bool FacilityLayoutTable::Initialize() {
    // Flattening first lets a code repeated in two different areas be found.
    return IsValidList(MakeList());
}

const FacilityLayoutTable::AreaData* FacilityLayoutTable::GetAreaData(Managed::AreaCode areaCode) const {
    return GroupedRows::FindGroup(areaDataList, &AreaData::areaCode, areaCode);
}

std::vector<Managed::AreaCode> FacilityLayoutTable::GetAreaCodeList() const {
    return GroupedRows::GroupKeys(areaDataList, &AreaData::areaCode);
}

const std::vector<FacilityLayoutTable::Unit>* FacilityLayoutTable::GetList(Managed::AreaCode areaCode) const {
    return GroupedRows::FindList(areaDataList, &AreaData::areaCode, areaCode);
}

FacilityLayoutTable::Unit FacilityLayoutTable::GetUnit(Managed::AreaCode areaCode,
                                                       FacilityLayout::Code layoutCode) const {
    const std::vector<Unit>* list = GetList(areaCode);
    // An area without a group gives null here, the same result as an unknown layout code.
    if (!list)
        return nullptr;
    for (const Unit& unit : *list)
        if (unit && unit->layoutCode == layoutCode)
            return unit;
    return nullptr;
}

void FacilityLayoutTable::LinkFacilities(const FacilityTable& facilityTable) {
    // Flattened once, before the loops, because the same list is scanned for every slot.
    const std::vector<FacilityTable::Unit> facilities = facilityTable.MakeList();
    for (AreaData& data : areaDataList) {
        for (const Unit& slot : data.list) {
            if (!slot)
                continue;
            // Cleared first so that linking again replaces the entries instead of doubling them.
            slot->facilities.clear();
            for (const FacilityTable::Unit& facility : facilities)
                if (facility && facility->facilityLayoutCode == slot->layoutCode)
                    slot->facilities.push_back(facility);
        }
    }
}

std::vector<FacilityLayoutTable::Unit> FacilityLayoutTable::MakeList() const {
    return GroupedRows::Flatten(areaDataList);
}

bool FacilityLayoutTable::IsValidList(const std::vector<Unit>& list) const {
    return TableValidation::IsValidList<FacilityLayoutTableUnit, FacilityLayout::Code>(
        TypeName(), list, TableValidation::Form::Layout,
        [](const FacilityLayoutTableUnit& row) { return row.layoutCode; },
        [](const FacilityLayout::Code& code) { return code == FacilityLayout::Code::None; },
        [](const FacilityLayout::Code& code) { return FacilityLayout::CodeName(code); });
}
