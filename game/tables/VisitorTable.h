#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/RowTypes.h"
#include "game/tables/VisitorTableUnit.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// Every visitor of the game, each row of the class of its kind.
class VisitorTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<VisitorTableUnit>;

    std::vector<Row> list;

    bool LoadTable() override;
    // Every slot holds a row and every id is above 0 and unique.
    bool Initialize() override;

    const std::vector<Row>& GetList() const { return list; }
    // The first row with that id, or null.
    Row GetUnit(int id) const;
    // The first row of that kind, or null.
    Row GetUnit(Visitor::Kind kind) const;
    // Every row of that kind, in list order.
    std::vector<Row> GetUnits(Visitor::Kind kind) const;

    ENGINE_RECORD(VisitorTable, list)
};
