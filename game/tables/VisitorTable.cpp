/*
 * Answers look-ups by kind with a plain walk from the front of the list, so list order decides
 * which row wins. These walks skip null slots, so they also work on a list that Initialize has not
 * checked.
 */
#include "game/tables/VisitorTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool VisitorTable::LoadTable() {
    return LoadContentTable(*this);
}

bool VisitorTable::Initialize() {
    return TableValidation::IsValidIdList<VisitorTableUnit>(TypeName(), list, TableValidation::Form::Dash);
}

VisitorTable::Row VisitorTable::GetUnit(int id) const {
    return GroupedRows::FindById(list, id);
}

VisitorTable::Row VisitorTable::GetUnit(Visitor::Kind kind) const {
    for (const auto& row : list)
        if (row && row->kind == kind)
            return row;
    return nullptr;
}

// Rows are shared with the list, not cloned; no match gives an empty vector.
std::vector<VisitorTable::Row> VisitorTable::GetUnits(Visitor::Kind kind) const {
    std::vector<Row> units;
    for (const auto& row : list)
        if (row && row->kind == kind)
            units.push_back(row);
    return units;
}
