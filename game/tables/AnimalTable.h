#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/AnimalTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// Every animal of the game.
class AnimalTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<AnimalTableUnit>;

    std::vector<Row> list;

    bool LoadTable() override;
    // Every slot holds a row and every id is above 0 and unique.
    bool Initialize() override;

    const std::vector<Row>& GetList() const { return list; }
    // The first row with that id, or null.
    Row GetUnit(int id) const;

    ENGINE_RECORD(AnimalTable, list)
};
