/*
 * Loads and checks the story rows, then serves them by staff member or by id straight from the
 * loaded list.
 */
#include "game/tables/StaffStoryTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool StaffStoryTable::LoadTable() {
    return LoadContentTable(*this);
}

bool StaffStoryTable::Initialize() {
    return TableValidation::IsValidIdList<StaffStoryTableUnit>(TypeName(), list, TableValidation::Form::Dash);
}

// Walks the whole list on each call and shares the matching rows with the caller, so a change made
// through one shows in the table.
std::vector<std::shared_ptr<StaffStoryTableUnit>> StaffStoryTable::GetList(Staff::Code staffCode) const {
    std::vector<std::shared_ptr<StaffStoryTableUnit>> rows;
    for (const auto& row : list)
        if (row && row->staffCode == staffCode)
            rows.push_back(row);
    return rows;
}

std::shared_ptr<StaffStoryTableUnit> StaffStoryTable::GetUnit(int id) const {
    return GroupedRows::FindById(list, id);
}
