#include "game/tables/VisitorTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool VisitorTable::Initialize() {
    return TableValidation::IsValidList<VisitorTableUnit, int>(
        TypeName(), list, TableValidation::Form::Dash, [](const VisitorTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

VisitorTable::Row VisitorTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}

VisitorTable::Row VisitorTable::GetUnit(Visitor::Kind kind) const {
    for (const auto& row : list)
        if (row && row->kind == kind)
            return row;
    return nullptr;
}

std::vector<VisitorTable::Row> VisitorTable::GetUnits(Visitor::Kind kind) const {
    std::vector<Row> units;
    for (const auto& row : list)
        if (row && row->kind == kind)
            units.push_back(row);
    return units;
}
