#pragma once

#include "game/objects/staff/MovableStaff.h"

#include <string_view>

// Picks up the garbage on the field: walks to the closest garbage item, cleans it away, and wanders about when there
// is none. On break it walks back to its post in the flower workshop.
class CleaningStaff : public MovableStaff {
public:
    static constexpr std::string_view TypeName = "CleaningStaff";

    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::CleanUp; }
    int TargetInstanceID() const { return _targetInstanceID; }

protected:
    engine::Routine FindTargetRoutine() override;
    void Work_Enter() override;

private:
    void GoHome();

    int _targetInstanceID = 0;
};
