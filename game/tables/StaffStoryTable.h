#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/RowTypes.h"
#include "game/tables/StaffStoryTableUnit.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// The stories of the staff members, one row per story.
class StaffStoryTable : public Vantor::Framework::BaseTable {
public:
    std::vector<std::shared_ptr<StaffStoryTableUnit>> list;

    bool LoadTable() override;
    // Every slot holds a row whose id is above 0 and not repeated.
    bool Initialize() override;

    const std::vector<std::shared_ptr<StaffStoryTableUnit>>& GetList() const { return list; }
    // A new list of the member's rows in table order; empty when it has none.
    std::vector<std::shared_ptr<StaffStoryTableUnit>> GetList(Staff::Code staffCode) const;
    std::shared_ptr<StaffStoryTableUnit> GetUnit(int id) const;

    ENGINE_RECORD(StaffStoryTable, list)
};
