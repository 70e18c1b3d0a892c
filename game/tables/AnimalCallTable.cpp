/*
 * Loads the animal sets, checks their ids in Initialize and finds a set by searching the list,
 * with no index to keep current.
 */
#include "game/tables/AnimalCallTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool AnimalCallTable::LoadTable() {
    return LoadContentTable(*this);
}

bool AnimalCallTable::Initialize() {
    return TableValidation::IsValidIdList<AnimalCallTableUnit>(TypeName(), list, TableValidation::Form::Dash);
}

AnimalCallTable::Row AnimalCallTable::GetUnit(int id) const {
    return GroupedRows::FindById(list, id);
}
