#include "game/tables/StaffStoryTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool StaffStoryTable::Initialize() {
    return TableValidation::IsValidList<StaffStoryTableUnit, int>(
        TypeName(), list, TableValidation::Form::Dash, [](const StaffStoryTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

std::vector<std::shared_ptr<StaffStoryTableUnit>> StaffStoryTable::GetList(Staff::Code staffCode) const {
    std::vector<std::shared_ptr<StaffStoryTableUnit>> rows;
    for (const auto& row : list)
        if (row && row->staffCode == staffCode)
            rows.push_back(row);
    return rows;
}

std::shared_ptr<StaffStoryTableUnit> StaffStoryTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}
