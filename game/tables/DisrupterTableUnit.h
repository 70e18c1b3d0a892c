#pragma once

#include "game/tables/VisitorTableUnit.h"

#include <cstdint>

// A visitor who blocks the entrance line until the player taps it away or the line empties.
struct DisrupterTableUnit : VisitorTableUnit {
    // Taps that drive it out.
    std::int32_t exitTouchCount = 0;
    // Seconds between its looks at the line while it disrupts.
    std::int32_t exitCheckInterval = 0;

    ENGINE_RECORD_DERIVED(DisrupterTableUnit, VisitorTableUnit, exitTouchCount, exitCheckInterval)
};
