#pragma once

#include "game/objects/behavior/staff/StaffWorkBehavior.h"

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <string_view>

class IBadVisitor;
class SecurityStaff;

// A security guard's work: pushes a bad visitor, one push per turn of the guard's action time, for as long as the
// visitor stays active within reach, until it gives up and leaves. However the pushing ends, the work succeeds.
class KickOut : public StaffWorkBehavior {
public:
    static constexpr std::string_view TypeName = "KickOut";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::KickOut);
    // The farthest a visitor may stand from the guard to be pushed, in world units.
    static constexpr float KickOutDistance = 1.0f;

    int _targetInstanceID = 0;

    void SetBehaviorParameters(int targetInstanceID) { _targetInstanceID = targetInstanceID; }

    void InitializeHandleID() override { _handleID = HANDLE_ID; }
    SecurityStaff* Owner() const { return _ownerStaff; }

protected:
    void SetOwner(TransformObject* owner) override;
    void Work() override;

private:
    engine::Routine KickOutRoutine(double actionTime);
    // The target as a bad visitor while it is still loaded; none otherwise.
    IBadVisitor* Target() const;

    SecurityStaff* _ownerStaff = nullptr;
};
