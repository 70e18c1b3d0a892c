/*
 * Loads the animal rows, validates their ids and searches the list itself, so lookups follow any
 * change to it.
 */
#include "game/tables/AnimalTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool AnimalTable::LoadTable() {
    return LoadContentTable(*this);
}

bool AnimalTable::Initialize() {
    return TableValidation::IsValidIdList<AnimalTableUnit>(TypeName(), list, TableValidation::Form::Dash);
}

AnimalTable::Row AnimalTable::GetUnit(int id) const {
    return GroupedRows::FindById(list, id);
}
