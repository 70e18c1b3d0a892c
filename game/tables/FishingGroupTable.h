/*
 * Declares the table that maps a fishing level to its group row; `LoadTable` fills `list`, which
 * `Initialize` then checks and `GetUnit` searches.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FishingGroupTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// One fishing group per fishing level.
class FishingGroupTable : public Vantor::Framework::BaseTable {
public:
    std::vector<std::shared_ptr<FishingGroupTableUnit>> list;

    bool LoadTable() override;
    // Fishing levels above 0, each given once.
    bool Initialize() override;

    const std::vector<std::shared_ptr<FishingGroupTableUnit>>& GetList() const { return list; }
    // Null when no row has exactly that level.
    std::shared_ptr<FishingGroupTableUnit> GetUnit(int fishingLevel) const;

    ENGINE_RECORD(FishingGroupTable, list)
};
