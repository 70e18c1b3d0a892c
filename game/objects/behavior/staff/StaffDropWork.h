#pragma once

#include "game/objects/behavior/staff/StaffWorkBehavior.h"
#include "game/tables/DropItemTableCodes.h"

#include "engine/routine/Task.h"

#include <cstdint>
#include <string_view>

class DropItemObject;
class StaffObject;

// The one-step work of a staff member on a drop item lying on the field (the cleaning staff's garbage, the
// collection staff's payments): the work animation for the member's action time, then the item is released where it
// lies. When the player takes the item during the wait, nothing is released and the work still succeeds.
class StaffDropWork : public StaffWorkBehavior {
public:
    void SetBehaviorParameters(int targetInstanceID) { _targetInstanceID = targetInstanceID; }
    int TargetInstanceID() const { return _targetInstanceID; }

    // The drop item's kind the behaviour works on.
    virtual DropItem::Kind TargetKind() const = 0;

    int _targetInstanceID = 0;

protected:
    StaffObject* WorkingStaff() const { return _staff; }
    void SetOwner(TransformObject* owner) override;
    void Work() override;

private:
    // The target while it is still on the field.
    DropItemObject* Target() const;
    engine::Routine WorkRoutine(double seconds);

    StaffObject* _staff = nullptr;
};
