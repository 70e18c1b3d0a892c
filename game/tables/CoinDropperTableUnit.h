#pragma once

#include "game/tables/VisitorTableUnit.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>

// A visitor who drops a little money at every tap until it has been tapped enough or leaves on its own.
struct CoinDropperTableUnit : VisitorTableUnit {
    // Taps after which it leaves.
    std::int32_t exitTouchCount = 0;
    // What it drops.
    Managed::Identity dropItem;
    // How much one tap drops; nothing when 0 or less.
    std::int64_t dropAmount = 0;
    // Seconds of its drop animation.
    float workTime = 0.0f;
    // Seconds before it leaves on its own.
    std::int32_t exitTime = 0;

    ENGINE_RECORD_DERIVED(CoinDropperTableUnit, VisitorTableUnit, exitTouchCount, dropItem, dropAmount, workTime,
                          exitTime)
};
