/*
 * Loads and validates the currency rows and finds them by id or by currency code, scanning the
 * list in order each time. It also translates an id into its currency code.
 */
#include "game/tables/CurrencyTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool CurrencyTable::LoadTable() {
    return LoadContentTable(*this);
}

bool CurrencyTable::Initialize() {
    return TableValidation::IsValidIdList<CurrencyTableUnit>(TypeName(), list, TableValidation::Form::Dash);
}

CurrencyTable::Row CurrencyTable::GetUnit(int id) const {
    return GroupedRows::FindById(list, id);
}

CurrencyTable::Row CurrencyTable::GetUnit(Managed::CurrencyCode currencyCode) const {
    // Empty slots are skipped, so the lookup also works on a list that has not passed validation.
    for (const auto& row : list)
        if (row && row->currencyCode == currencyCode)
            return row;
    return nullptr;
}

Managed::CurrencyCode CurrencyTable::GetCurrencyCode(int id) const {
    const Row row = GetUnit(id);
    return row ? row->currencyCode : Managed::CurrencyCode::None;
}
