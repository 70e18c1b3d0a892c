#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/DropItemTableCodes.h"
#include "game/tables/DropItemTableUnit.h"
#include "game/tables/GarbageTableUnit.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <string>
#include <vector>

// What drops on the field (payments, garbage, fishing bait) and the look of every dropped thing.
class DropItemTable : public Vantor::Framework::BaseTable {
public:
    struct SpriteData {
        DropItem::Code spriteCode = DropItem::Code::None;
        std::string spriteLibraryAsset;

        ENGINE_RECORD(SpriteData, spriteCode, spriteLibraryAsset)
    };

    std::vector<SpriteData> sprites;
    std::vector<std::shared_ptr<DropItemTableUnit>> list;

    bool LoadTable() override;
    // Each kind at most once.
    bool Initialize() override;

    const std::vector<std::shared_ptr<DropItemTableUnit>>& GetList() const { return list; }
    std::shared_ptr<DropItemTableUnit> GetUnit(DropItem::Kind kind) const;
    // The sprite library of the first entry with the code; empty (logged) when there is none.
    std::string GetSpriteLibraryAsset(DropItem::Code spriteCode) const;

    ENGINE_RECORD(DropItemTable, sprites, list)
};
