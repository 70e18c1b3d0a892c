#include "game/tables/StaffDressTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool StaffDressTable::Initialize() {
    return TableValidation::IsValidList<StaffDressTableUnit, int>(
        TypeName(), list, TableValidation::Form::Dash, [](const StaffDressTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

std::vector<std::shared_ptr<StaffDressTableUnit>> StaffDressTable::GetList(Staff::Code staffCode) const {
    std::vector<std::shared_ptr<StaffDressTableUnit>> rows;
    for (const auto& row : list)
        if (row && row->staffCode == staffCode)
            rows.push_back(row);
    return rows;
}

std::shared_ptr<StaffDressTableUnit> StaffDressTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}
