#include "game/tables/AnimalTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool AnimalTable::Initialize() {
    return TableValidation::IsValidList<AnimalTableUnit, int>(
        TypeName(), list, TableValidation::Form::Dash, [](const AnimalTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

AnimalTable::Row AnimalTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}
