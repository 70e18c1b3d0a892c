#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/AreaCode.h"

// A signpost that offers a jump to another area.
struct AreaMoveFacilityTableUnit : FacilityTableUnit {
    Managed::AreaCode targetArea = Managed::AreaCode::None;
    // The question asked before the move; "{0}" takes the target area's name.
    Vantor::Localization::LocalizationData localAsk;

    AreaMoveFacilityTableUnit() { kind = Facility::Kind::AreaMove; }

    ENGINE_RECORD_DERIVED(AreaMoveFacilityTableUnit, FacilityTableUnit, targetArea, localAsk)
};
