#pragma once

#include "game/objects/staff/MovableStaff.h"

#include <string_view>
#include <utility>

class BaseBalloon;
class IBadVisitor;

// Turns bad visitors out of the flower shop: chases the disrupter (else the thief) once it is active, pushes it with
// the KickOut behaviour until it gives up, and wanders about while there is none. On break it walks back to its post.
class SecurityStaff : public MovableStaff {
public:
    static constexpr std::string_view TypeName = "SecurityStaff";

    // Authored: shown with the alarm sprite while the guard chases.
    BaseBalloon* balloon = nullptr;

    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::KickOut; }
    void Spawn() override;

    // The loaded disrupter, else the loaded thief, with its instance id; (none, 0) when neither is there.
    std::pair<IBadVisitor*, int> GetTargetVisitor() const;
    int TargetInstanceID() const { return _targetInstanceID; }

protected:
    engine::Routine FindTargetRoutine() override;
    void Work_Enter() override;

private:
    void GoHome();
    void ShowBalloon(bool show);

    int _targetInstanceID = 0;
};
