#pragma once

#include "game/objects/behavior/staff/StaffWorkBehavior.h"

#include <cstdint>
#include <string_view>

// An order-processing staff member's work: it succeeds at once, since its presence at work is what lets flower buyers
// skip their order wait.
class OrderReceive : public StaffWorkBehavior {
public:
    static constexpr std::string_view TypeName = "OrderReceive";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::ProcessOrder);

    void InitializeHandleID() override { _handleID = HANDLE_ID; }

protected:
    void Work() override;
};
