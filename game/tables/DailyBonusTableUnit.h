#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <cstdint>

// One day of the daily bonus cycle (from 1): its reward, and the amount of that reward offered after an advert.
struct DailyBonusTableUnit : Vantor::Framework::BaseTable {
    std::int32_t day = 0;
    Managed::Item basicReward;
    Managed::Item adsReward;

    ENGINE_RECORD(DailyBonusTableUnit, day, basicReward, adsReward)
};
