#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/RowTypes.h"
#include "game/tables/VisitorStoryTableUnit.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// The visitors' stories.
class VisitorStoryTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<VisitorStoryTableUnit>;

    std::vector<Row> list;

    bool LoadTable() override;
    // Every slot holds a row and every id is above 0 and unique.
    bool Initialize() override;

    const std::vector<Row>& GetList() const { return list; }
    // The first row with that id, or null.
    Row GetUnit(int id) const;
    // The first story of that visitor, or null.
    Row GetUnitWithVisitorID(int visitorID) const;

    ENGINE_RECORD(VisitorStoryTable, list)
};
