#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/CurrencyTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/CurrencyCode.h"

#include <memory>
#include <vector>

// Every currency of the game: coins, acorns, shells and gems.
class CurrencyTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<CurrencyTableUnit>;

    std::vector<Row> list;

    bool LoadTable() override;
    // Every slot holds a row whose id is above 0 and unique.
    bool Initialize() override;

    const std::vector<Row>& GetList() const { return list; }
    // The first row with that id, or null.
    Row GetUnit(int id) const;
    // The first row of that currency, or null.
    Row GetUnit(Managed::CurrencyCode currencyCode) const;
    // None when no row has that id.
    Managed::CurrencyCode GetCurrencyCode(int id) const;

    ENGINE_RECORD(CurrencyTable, list)
};
