#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/DailyBonusTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// The days of the daily bonus cycle; the cycle starts again at day 1 after the last row.
class DailyBonusTable : public Vantor::Framework::BaseTable {
public:
    bool LoadTable() override;
    // Days are positive and unique.
    bool Initialize() override;

    const std::vector<std::shared_ptr<DailyBonusTableUnit>>& GetList() const { return list; }
    // The first row of that day, or null.
    std::shared_ptr<DailyBonusTableUnit> GetUnit(int day) const;
    // The row at that position, or null.
    std::shared_ptr<DailyBonusTableUnit> GetUnitWithIndex(int index) const;
    // The length of the cycle.
    int GetUnitCount() const { return static_cast<int>(list.size()); }

    std::vector<std::shared_ptr<DailyBonusTableUnit>> list;

    ENGINE_RECORD(DailyBonusTable, list)
};
