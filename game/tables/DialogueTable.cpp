/*
 * Loads story dialogues grouped by category and finds them by category, by id or by the moment
 * that plays them. Validation treats each group separately, so the same id may occur in several
 * groups.
 */
#include "game/tables/DialogueTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

#include <string>

bool DialogueTable::LoadTable() {
    return LoadContentTable(*this);
}

bool DialogueTable::Initialize() {
    const std::string table = TypeName();
    for (const CategoryData& data : categoryDataList) {
        if (!TableValidation::IsValidIdList<DialogueTableUnit>(table, data.list, TableValidation::Form::Dash))
            return false;
    }
    // A table without any categories also passes.
    return true;
}

const DialogueTable::CategoryData* DialogueTable::GetCategoryData(Dialogue::Category category) const {
    return GroupedRows::FindGroup(categoryDataList, &CategoryData::category, category);
}

const std::vector<DialogueTable::Unit>* DialogueTable::GetList(Dialogue::Category category) const {
    return GroupedRows::FindList(categoryDataList, &CategoryData::category, category);
}

// If two categories both hold id 3, the earlier group wins; to reach the other one, fetch its
// category's list and search there.
DialogueTable::Unit DialogueTable::GetUnit(std::int32_t id) const {
    return GroupedRows::FindByIdInGroups(categoryDataList, id);
}

// Dialogue::Code::None is compared like any other code, so it returns the first dialogue that has
// no moment of its own.
DialogueTable::Unit DialogueTable::GetUnit(Dialogue::Code code) const {
    for (const CategoryData& data : categoryDataList)
        for (const Unit& unit : data.list)
            if (unit && unit->code == code)
                return unit;
    return nullptr;
}
