#pragma once

#include "game/tables/VisitorTableUnit.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>

// A visitor who picks up the payments lying on the field and gives back a share when driven out.
struct ThiefTableUnit : VisitorTableUnit {
    // Taps that drive it out.
    std::int32_t exitTouchCount = 0;
    // The payments it steals.
    Managed::Identity targetItem;
    // Seconds of each theft.
    float workTime = 0.0f;
    // The share of the stolen sum it drops when driven out.
    float dropScale = 0.0f;

    ENGINE_RECORD_DERIVED(ThiefTableUnit, VisitorTableUnit, exitTouchCount, targetItem, workTime, dropScale)
};
