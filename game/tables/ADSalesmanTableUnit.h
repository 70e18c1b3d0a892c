#pragma once

#include "game/tables/VisitorTableUnit.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>

// A visitor who offers a reward for watching an advert; the reward grows with the player's experience up to a cap.
struct ADSalesmanTableUnit : VisitorTableUnit {
    // Seconds it stays and offers.
    std::int32_t businessTime = 0;
    // What it offers.
    Managed::Identity reward;
    // The offered amount is the player's experience times this.
    float rewardScale = 0.0f;
    // The most it ever offers.
    std::int64_t maxRewardAmount = 0;

    ENGINE_RECORD_DERIVED(ADSalesmanTableUnit, VisitorTableUnit, businessTime, reward, rewardScale, maxRewardAmount)
};
