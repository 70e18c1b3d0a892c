/*
 * Loads and validates the visitor stories and finds one by its id or by its visitor.
 */
#include "game/tables/VisitorStoryTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool VisitorStoryTable::LoadTable() {
    return LoadContentTable(*this);
}

bool VisitorStoryTable::Initialize() {
    return TableValidation::IsValidIdList<VisitorStoryTableUnit>(TypeName(), list, TableValidation::Form::Dash);
}

VisitorStoryTable::Row VisitorStoryTable::GetUnit(int id) const {
    return GroupedRows::FindById(list, id);
}

// Walks the list in order, skips empty slots and returns the first match. Initialize checks only
// that ids are unique, so a visitor's later stories are not reached here.
VisitorStoryTable::Row VisitorStoryTable::GetUnitWithVisitorID(int visitorID) const {
    for (const auto& row : list)
        if (row && row->visitorID == visitorID)
            return row;
    return nullptr;
}
