#pragma once

#include "game/objects/behavior/staff/StaffDropWork.h"

#include <cstdint>
#include <string_view>

class CleaningStaff;

// A cleaning staff member's work: cleans away one garbage item, which leaves its reward as a payment where it lay.
class CleanUp : public StaffDropWork {
public:
    static constexpr std::string_view TypeName = "CleanUp";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::CleanUp);

    void InitializeHandleID() override { _handleID = HANDLE_ID; }
    DropItem::Kind TargetKind() const override { return DropItem::Kind::Garbage; }
    CleaningStaff* Owner() const;
};
