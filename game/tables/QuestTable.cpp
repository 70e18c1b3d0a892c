/*
 * Checks the quest ids after loading and finds quests by way of their category's group. MakeList
 * joins the groups for the check, while the other look-ups read the groups directly.
 */
#include "game/tables/QuestTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool QuestTable::LoadTable() {
    return LoadContentTable(*this);
}

bool QuestTable::Initialize() {
    // The joined list is checked, so a quest 7 in Daily and another 7 in Repeat count as a repeat.
    return TableValidation::IsValidIdList<QuestTableUnit>(TypeName(), MakeList(), TableValidation::Form::Colon);
}

const QuestTable::CategoryData* QuestTable::GetCategoryData(Quest::Category category) const {
    return GroupedRows::FindGroup(categoryDataList, &CategoryData::category, category);
}

std::vector<Quest::Category> QuestTable::GetCategoryList() const {
    return GroupedRows::GroupKeys(categoryDataList, &CategoryData::category);
}

const std::vector<std::shared_ptr<QuestTableUnit>>* QuestTable::GetList(Quest::Category category) const {
    return GroupedRows::FindList(categoryDataList, &CategoryData::category, category);
}

std::shared_ptr<QuestTableUnit> QuestTable::GetUnit(Quest::Category category, int id) const {
    const auto* list = GetList(category);
    // An id is looked for only in its own category; asking for a daily quest under Repeat gives
    // null.
    return list ? GroupedRows::FindById(*list, id) : nullptr;
}

std::vector<std::shared_ptr<QuestTableUnit>> QuestTable::MakeList() const {
    return GroupedRows::Flatten(categoryDataList);
}
