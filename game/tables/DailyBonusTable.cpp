/*
 * Loads the daily bonus rows and finds them either by day number or by position in the list.
 */
#include "game/tables/DailyBonusTable.h"

#include "game/tables/TableValidation.h"

#include <cstddef>
#include <string>

bool DailyBonusTable::LoadTable() {
    return LoadContentTable(*this);
}

bool DailyBonusTable::Initialize() {
    // Rows are keyed by day instead of an id, so the check is given how to read the key, when it
    // is invalid and how to print it. A row left at the default day 0 fails.
    return TableValidation::IsValidList<DailyBonusTableUnit, int>(
        TypeName(), list, TableValidation::Form::Dash, [](const DailyBonusTableUnit& row) { return row.day; },
        [](const int& day) { return day <= 0; }, [](const int& day) { return std::to_string(day); });
}

std::shared_ptr<DailyBonusTableUnit> DailyBonusTable::GetUnit(int day) const {
    for (const auto& row : list)
        if (row && row->day == day)
            return row;
    return nullptr;
}

std::shared_ptr<DailyBonusTableUnit> DailyBonusTable::GetUnitWithIndex(int index) const {
    // Positions start at 0 while days start at 1: with seven rows, 0 to 6 are accepted and 7 gives
    // null.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}
