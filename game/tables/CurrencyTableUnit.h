#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "vantor/Managed/CurrencyCode.h"

// One currency of the game. Its id is what a currency item carries; `currencyCode` is the key the currency storage
// counts it under.
struct CurrencyTableUnit : ManagedTableUnit {
    Managed::CurrencyCode currencyCode = Managed::CurrencyCode::None;

    ENGINE_RECORD_DERIVED(CurrencyTableUnit, ManagedTableUnit, currencyCode)
};
