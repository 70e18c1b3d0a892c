#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/AreaTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/AreaCode.h"

#include <memory>
#include <vector>

// Every area the player can open, one row per area.
class AreaTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<AreaTableUnit>;

    std::vector<Row> list;

    bool LoadTable() override;
    // Every slot holds a row whose id is above 0 and unique.
    bool Initialize() override;

    const std::vector<Row>& GetList() const { return list; }
    int GetUnitCount() const { return static_cast<int>(list.size()); }
    // The first row with that id, or null.
    Row GetUnit(int id) const;
    // The first row of that area, or null.
    Row GetUnit(Managed::AreaCode areaCode) const;
    // The row at that position; an index outside the list is logged and gives null.
    Row GetUnitWithIndex(int index) const;

    ENGINE_RECORD(AreaTable, list)
};
