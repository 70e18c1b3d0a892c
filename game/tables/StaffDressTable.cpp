/*
 * Loads and checks the dress rows and answers look-ups by scanning the list, so there is no index
 * to rebuild when the rows change.
 */
#include "game/tables/StaffDressTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool StaffDressTable::LoadTable() {
    return LoadContentTable(*this);
}

bool StaffDressTable::Initialize() {
    return TableValidation::IsValidIdList<StaffDressTableUnit>(TypeName(), list, TableValidation::Form::Dash);
}

// The result shares its rows with the table: only the pointers are copied, and empty slots are
// skipped.
std::vector<std::shared_ptr<StaffDressTableUnit>> StaffDressTable::GetList(Staff::Code staffCode) const {
    std::vector<std::shared_ptr<StaffDressTableUnit>> rows;
    for (const auto& row : list)
        if (row && row->staffCode == staffCode)
            rows.push_back(row);
    return rows;
}

std::shared_ptr<StaffDressTableUnit> StaffDressTable::GetUnit(int id) const {
    return GroupedRows::FindById(list, id);
}
