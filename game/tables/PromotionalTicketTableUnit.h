#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"

#include <cstdint>

// A ticket that calls visitors to the flower shop at once.
struct PromotionalTicketTableUnit : ConsumablesTableUnit {
    // Visitors called by one ticket.
    std::int32_t numVisitorCalls = 0;

    ENGINE_RECORD_DERIVED(PromotionalTicketTableUnit, ConsumablesTableUnit, numVisitorCalls)
};
