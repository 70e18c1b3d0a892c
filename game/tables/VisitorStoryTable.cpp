#include "game/tables/VisitorStoryTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool VisitorStoryTable::Initialize() {
    return TableValidation::IsValidList<VisitorStoryTableUnit, int>(
        TypeName(), list, TableValidation::Form::Dash, [](const VisitorStoryTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

VisitorStoryTable::Row VisitorStoryTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}

VisitorStoryTable::Row VisitorStoryTable::GetUnitWithVisitorID(int visitorID) const {
    for (const auto& row : list)
        if (row && row->visitorID == visitorID)
            return row;
    return nullptr;
}
