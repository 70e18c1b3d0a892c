/*
 * Serves drop data through two independent lookups: a kind finds its row in `list`, and a sprite
 * code finds its library in `sprites`. Both scan in stored order and return the first match. A
 * missing kind gives null without a log line, while a missing sprite code is logged as an error.
 */
#include "game/tables/DropItemTable.h"

#include "game/tables/TableValidation.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

bool DropItemTable::LoadTable() {
    return LoadContentTable(*this);
}

bool DropItemTable::Initialize() {
    return TableValidation::IsValidList<DropItemTableUnit, DropItem::Kind>(
        TypeName(), list, TableValidation::Form::Kind, [](const DropItemTableUnit& row) { return row.kind; }, {},
        [](const DropItem::Kind& kind) { return DropItem::Name(kind); });
}

std::shared_ptr<DropItemTableUnit> DropItemTable::GetUnit(DropItem::Kind kind) const {
    for (const auto& row : list) {
        // Slots can be null, so the pointer is tested before its kind is read.
        if (row && row->kind == kind)
            return row;
    }
    return nullptr;
}

std::string DropItemTable::GetSpriteLibraryAsset(DropItem::Code spriteCode) const {
    for (const auto& sprite : sprites) {
        if (sprite.spriteCode == spriteCode)
            return sprite.spriteLibraryAsset;
    }
    engine::Log::Error(engine::Format("{0}::{1} - 테이블내 데이터가 없음. spriteCode={2}", TypeName(),
                                      "GetSpriteLibraryAsset", DropItem::Name(spriteCode)));
    return std::string();
}
