#include "game/tables/CurrencyTable.h"

#include "game/tables/TableValidation.h"

#include <string>

bool CurrencyTable::Initialize() {
    return TableValidation::IsValidList<CurrencyTableUnit, int>(
        TypeName(), list, TableValidation::Form::Dash, [](const CurrencyTableUnit& row) { return row.id; },
        [](const int& id) { return id <= 0; }, [](const int& id) { return std::to_string(id); });
}

CurrencyTable::Row CurrencyTable::GetUnit(int id) const {
    for (const auto& row : list)
        if (row && row->id == id)
            return row;
    return nullptr;
}

CurrencyTable::Row CurrencyTable::GetUnit(Managed::CurrencyCode currencyCode) const {
    for (const auto& row : list)
        if (row && row->currencyCode == currencyCode)
            return row;
    return nullptr;
}

Managed::CurrencyCode CurrencyTable::GetCurrencyCode(int id) const {
    const Row row = GetUnit(id);
    return row ? row->currencyCode : Managed::CurrencyCode::None;
}
