#pragma once

#include "game/objects/staff/MovableStaff.h"

#include <string_view>

// Picks up the payments on the field: walks to the closest payment item and collects it; with nothing to collect it
// stands where it is and looks again every second.
class CollectionStaff : public MovableStaff {
public:
    static constexpr std::string_view TypeName = "CollectionStaff";

    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::CollectPayment; }
    int TargetInstanceID() const { return _targetInstanceID; }

protected:
    engine::Routine FindTargetRoutine() override;
    void Work_Enter() override;

private:
    int _targetInstanceID = 0;
};
