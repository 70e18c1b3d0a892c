#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"

#include <string>
#include <vector>

// The player-profile icons, as sprite keys of the asset catalogue. Not held by the table container.
class UserIconTable : public Vantor::Framework::BaseTable {
public:
    std::vector<std::string> list;

    bool LoadTable() override;

    const std::vector<std::string>& GetList() const { return list; }
    // The sprite at that position; outside the list the index is logged and the sprite is empty.
    std::string GetIcon(int index) const;

    ENGINE_RECORD(UserIconTable, list)
};
