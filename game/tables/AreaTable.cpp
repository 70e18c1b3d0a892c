/*
 * Loads and validates the area rows and finds one by id, area code or position, each search
 * running over the same list.
 */
#include "game/tables/AreaTable.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

#include <cstddef>

bool AreaTable::LoadTable() {
    return LoadContentTable(*this);
}

bool AreaTable::Initialize() {
    return TableValidation::IsValidIdList<AreaTableUnit>(TypeName(), list, TableValidation::Form::Colon);
}

AreaTable::Row AreaTable::GetUnit(int id) const {
    return GroupedRows::FindById(list, id);
}

AreaTable::Row AreaTable::GetUnit(Managed::AreaCode areaCode) const {
    // Empty slots are skipped, and the first row wins if two share a code.
    for (const auto& row : list)
        if (row && row->areaCode == areaCode)
            return row;
    return nullptr;
}

AreaTable::Row AreaTable::GetUnitWithIndex(int index) const {
    const int count = GetUnitCount();
    // A position outside the list is logged as an error, whereas an unknown id or area code is not
    // logged here.
    if (index < 0 || index >= count) {
        engine::Log::Error(engine::Format("{0}::{1} - 잘못된 index. idx={2}, count={3}", TypeName(), "GetUnitWithIndex",
                                          index, count));
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)];
}
