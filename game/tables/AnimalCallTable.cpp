#include "game/tables/AnimalCallTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool AnimalCallTable::Initialize() {
    return TableValidation::IsValidList<AnimalCallTableUnit, int>(
        TypeName(), list, TableValidation::Form::Dash, [](const AnimalCallTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

AnimalCallTable::Row AnimalCallTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}
