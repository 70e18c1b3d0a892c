#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/Managed/Identity.h"
#include "vantor/Managed/Item.h"

#include <cstdint>

// One area of the map: what opening it takes and costs, the currency it earns besides coins, and what piles up
// there while the player is away.
struct AreaTableUnit : ManagedTableUnit {
    // The thing that piles up while the player is away. The amount added per interval and the cap are not here: they
    // are the game-wide sums of the facilities' parameters.
    struct IdleReward {
        Managed::Identity reward;
        // Seconds between two additions.
        std::int32_t collectionInterval = 0;

        ENGINE_RECORD(IdleReward, reward, collectionInterval)
    };

    Managed::AreaCode areaCode = Managed::AreaCode::None;
    Conditions::Data buyableConditions;
    Managed::Item price;
    // Shown beside the coins while the area is on screen; None when the area has no currency of its own.
    Managed::CurrencyCode currencyCode = Managed::CurrencyCode::None;
    IdleReward idleReward;

    ENGINE_RECORD_DERIVED(AreaTableUnit, ManagedTableUnit, areaCode, buyableConditions, price, currencyCode, idleReward)
};
