#include "game/tables/AreaTable.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/tables/TableValidation.h"

#include <cstddef>
#include <string>

bool AreaTable::Initialize() {
    return TableValidation::IsValidList<AreaTableUnit, int>(
        TypeName(), list, TableValidation::Form::Colon, [](const AreaTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

AreaTable::Row AreaTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}

AreaTable::Row AreaTable::GetUnit(Managed::AreaCode areaCode) const {
    for (const auto& row : list)
        if (row && row->areaCode == areaCode)
            return row;
    return nullptr;
}

AreaTable::Row AreaTable::GetUnitWithIndex(int index) const {
    const int count = GetUnitCount();
    if (index < 0 || index >= count) {
        engine::Log::Error(engine::Format("{0}::{1} - 잘못된 index. idx={2}, count={3}", TypeName(), "GetUnitWithIndex",
                                          index, count));
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)];
}
