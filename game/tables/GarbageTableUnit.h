#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/DropItemTableUnit.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

// The drop row of garbage, with what each bit of it pays when picked up, chosen by the player's experience at the
// moment it drops.
struct GarbageTableUnit : DropItemTableUnit {
    struct RewardInformation {
        std::int64_t minimumExp = 0;
        Managed::Item reward;

        ENGINE_RECORD(RewardInformation, minimumExp, reward)
    };

    // Ascending by minimumExp.
    std::vector<RewardInformation> rewardInfos;

    // The reward of the last entry whose minimum the experience reaches; null below the first entry or without any.
    const Managed::Item* GetReward(std::int64_t exp) const;
    // False (logged) when there is no reward at all.
    bool IsValid() const;

    ENGINE_RECORD_DERIVED(GarbageTableUnit, DropItemTableUnit, rewardInfos)
};
