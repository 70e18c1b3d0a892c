#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/DropItemTableCodes.h"
#include "game/tables/RowTypes.h"

#include <string>
#include <vector>

// One kind of thing that drops on the field: its kind and the template object the world loads and pools for it.
// The garbage row is a GarbageTableUnit, so rows name their class in "rowType".
struct DropItemTableUnit {
    DropItem::Kind kind = DropItem::Kind::None;
    std::string assetReference;

    DropItemTableUnit() = default;
    DropItemTableUnit(const DropItemTableUnit&) = default;
    DropItemTableUnit(DropItemTableUnit&&) = default;
    DropItemTableUnit& operator=(const DropItemTableUnit&) = default;
    DropItemTableUnit& operator=(DropItemTableUnit&&) = default;
    virtual ~DropItemTableUnit() = default;

    ENGINE_RECORD(DropItemTableUnit, kind, assetReference)
};

template <> struct RowTypesOf<DropItemTableUnit> { static const std::vector<RowType<DropItemTableUnit>>& List(); };
