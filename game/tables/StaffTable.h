#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/RowTypes.h"
#include "game/tables/StaffTableUnit.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <string>
#include <vector>

// Every staff member of the game, one row per post. Validated by post: an id may repeat here, and id look-ups then
// find the earlier row.
class StaffTable : public Vantor::Framework::BaseTable {
public:
    std::vector<std::shared_ptr<StaffTableUnit>> list;

    bool LoadTable() override;
    // Every slot holds a row whose post is set and not repeated.
    bool Initialize() override;

    const std::vector<std::shared_ptr<StaffTableUnit>>& GetList() const { return list; }
    std::shared_ptr<StaffTableUnit> GetUnit(int id) const;
    std::shared_ptr<StaffTableUnit> GetUnit(Staff::Code staffCode) const;
    // 0 when no row has that post.
    int GetStaffID(Staff::Code staffCode) const;
    // None when no row has that id.
    Staff::Code GetStaffCode(int id) const;

    // The post's enumerator name ("FW_Workbench3"); a value without a name is written as its number.
    static std::string StaffCodeName(Staff::Code staffCode);

    ENGINE_RECORD(StaffTable, list)
};
