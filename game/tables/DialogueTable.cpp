#include "game/tables/DialogueTable.h"

#include "game/tables/TableValidation.h"

#include <functional>
#include <string>

bool DialogueTable::Initialize() {
    const std::string table = TypeName();
    for (const CategoryData& data : categoryDataList) {
        const bool valid = TableValidation::IsValidList<DialogueTableUnit, std::int32_t>(
            table, data.list, TableValidation::Form::Dash, [](const DialogueTableUnit& row) { return row.id; },
            [](const std::int32_t& id) { return id <= 0; }, [](const std::int32_t& id) { return std::to_string(id); });
        if (!valid)
            return false;
    }
    return true;
}

const DialogueTable::CategoryData* DialogueTable::GetCategoryData(Dialogue::Category category) const {
    for (const CategoryData& data : categoryDataList)
        if (data.category == category)
            return &data;
    return nullptr;
}

const std::vector<DialogueTable::Unit>* DialogueTable::GetList(Dialogue::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->list : nullptr;
}

DialogueTable::Unit DialogueTable::GetUnit(std::int32_t id) const {
    for (const CategoryData& data : categoryDataList)
        for (const Unit& unit : data.list)
            if (unit && unit->id == id)
                return unit;
    return nullptr;
}

DialogueTable::Unit DialogueTable::GetUnit(Dialogue::Code code) const {
    for (const CategoryData& data : categoryDataList)
        for (const Unit& unit : data.list)
            if (unit && unit->code == code)
                return unit;
    return nullptr;
}
