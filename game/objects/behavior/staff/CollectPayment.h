#pragma once

#include "game/objects/behavior/staff/StaffDropWork.h"

#include <cstdint>
#include <string_view>

class CollectionStaff;

// A collection staff member's work: picks up one payment item, whose amount goes to the player.
class CollectPayment : public StaffDropWork {
public:
    static constexpr std::string_view TypeName = "CollectPayment";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::CollectPayment);

    void InitializeHandleID() override { _handleID = HANDLE_ID; }
    DropItem::Kind TargetKind() const override { return DropItem::Kind::Payment; }
    CollectionStaff* Owner() const;
};
