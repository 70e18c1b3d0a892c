/*
 * Plays the work animation for the staff member's action time and then releases one dropped item.
 * Subclasses supply the kind through TargetKind, and the item is found by kind and instance id
 * both before and after the wait.
 */
#include "game/objects/behavior/staff/StaffDropWork.h"

#include "game/objects/drop/DropItemObject.h"
#include "game/objects/staff/MovableStaff.h"
#include "game/scenes/DropItemManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

void StaffDropWork::SetOwner(TransformObject* owner) {
    // An owner that is no StaffObject becomes null here, and Work then ends with InvalidTarget.
    _staff = dynamic_cast<StaffObject*>(owner);
}

DropItemObject* StaffDropWork::Target() const {
    DropItemManager* drops = DropItemManager::Instance();
    return drops != nullptr ? drops->GetDropItem(TargetKind(), _targetInstanceID) : nullptr;
}

void StaffDropWork::Work() {
    DropItemObject* item = Target();
    // The item must still be touchable, or the staff member would work on one that is already
    // being taken.
    if (_staff == nullptr || item == nullptr || !item->IsTouchableState()) {
        engine::Log::Warning(engine::Format("{0}::Work: 타겟이 유효하지 않음.", gameObject().Name()));
        End(CharacterBehavior::Result::InvalidTarget);
        return;
    }
    _staff->PlayAnimation(MovableStaff::ANIM_WORK);
    StartRoutine(WorkRoutine(static_cast<double>(_staff->GetParameterValue(Staff::Parameter::Code::ActionTime))));
}

engine::Routine StaffDropWork::WorkRoutine(double seconds) {
    engine::WaitForSeconds wait{seconds};
    co_await wait;
    // Touched by the player meanwhile: it is gone already, and the work counts as done.
    if (DropItemObject* item = Target(); item != nullptr && item->IsTouchableState())
        item->Release(false);
    if (_staff != nullptr)
        _staff->StopAnimation(MovableStaff::ANIM_WORK);
    // Reached whether or not the item was released here, after the animation has been stopped.
    NextFlow();
}
