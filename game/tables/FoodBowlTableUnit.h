#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"
#include "vantor/Managed/Item.h"

#include <cstdint>

// A bowl that calls an animal once it has been filled and its waiting time has run out.
struct FoodBowlTableUnit : FacilityTableUnit {
    // Seconds a filled bowl waits before the animal comes.
    std::int32_t callWaitingTime = 0;
    // The animal call set the animal is drawn from.
    std::int32_t callID = 0;
    // What one filling costs.
    Managed::Item callPrice;

    FoodBowlTableUnit() { kind = Facility::Kind::FoodBowl; }

    ENGINE_RECORD_DERIVED(FoodBowlTableUnit, FacilityTableUnit, callWaitingTime, callID, callPrice)
};
