/*
 * Checks the fishing groups and finds the one for a given level.
 */
#include "game/tables/FishingGroupTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool FishingGroupTable::LoadTable() {
    return LoadContentTable(*this);
}

bool FishingGroupTable::Initialize() {
    return TableValidation::IsValidList<FishingGroupTableUnit, int>(
        TypeName(), list, TableValidation::Form::FishingLevel,
        [](const FishingGroupTableUnit& row) { return row.fishingLevel; }, [](const int& level) { return level <= 0; },
        [](const int& level) { return std::to_string(level); });
}

std::shared_ptr<FishingGroupTableUnit> FishingGroupTable::GetUnit(int fishingLevel) const {
    for (const auto& row : list) {
        // Matches the exact level; a level without a row gives null, not the nearest group.
        if (row && row->fishingLevel == fishingLevel)
            return row;
    }
    return nullptr;
}
