#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/AnimalCallTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// The animal sets of the food bowls.
class AnimalCallTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<AnimalCallTableUnit>;

    std::vector<Row> list;

    bool LoadTable() override;
    // Every slot holds a set and every id is above 0 and unique.
    bool Initialize() override;

    const std::vector<Row>& GetList() const { return list; }
    // The first set with that id, or null.
    Row GetUnit(int id) const;

    ENGINE_RECORD(AnimalCallTable, list)
};
