#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/Fishing.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <vector>

// What can be caught at one fishing level, and how hard the fishing game is there.
class FishingGroupTableUnit : public Vantor::Framework::BaseTable {
public:
    std::int32_t fishingLevel = 0;
    // The fish's stamina: a good touch takes 1, a perfect one 2.
    std::int32_t fishingHP = 0;
    // Seconds the fishing game allows.
    std::int32_t fishingLimitTime = 0;
    // Aquarium area products and their chances.
    std::vector<Fishing::Weight> weights;

    ENGINE_RECORD(FishingGroupTableUnit, fishingLevel, fishingHP, fishingLimitTime, weights)
};
