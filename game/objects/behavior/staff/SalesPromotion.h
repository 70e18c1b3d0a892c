#pragma once

#include "game/objects/behavior/staff/StaffWorkBehavior.h"

#include <cstdint>
#include <string_view>

// A promotion staff member's work: calls one visitor of the staff's call into the flower shop when it has room; it
// succeeds either way.
class SalesPromotion : public StaffWorkBehavior {
public:
    static constexpr std::string_view TypeName = "SalesPromotion";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::Promote);

    void InitializeHandleID() override { _handleID = HANDLE_ID; }

protected:
    void Work() override;
};
