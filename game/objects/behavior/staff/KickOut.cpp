/*
 * Pushes a bad visitor repeatedly in a routine that looks the target up by instance id instead of
 * holding a pointer across waits. An invalid target at the start ends the work with InvalidTarget,
 * while later losing it merely leaves the loop.
 */
#include "game/objects/behavior/staff/KickOut.h"

#include "game/objects/IBadVisitor.h"
#include "game/objects/staff/SecurityStaff.h"
#include "game/scenes/LoadedObjectManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

void KickOut::SetOwner(TransformObject* owner) {
    _ownerStaff = dynamic_cast<SecurityStaff*>(owner);
}

IBadVisitor* KickOut::Target() const {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    return spawner != nullptr ? IBadVisitor::Of(spawner->GetVisitor(_targetInstanceID)) : nullptr;
}

void KickOut::Work() {
    // The guard only ever chases bad visitors; any other target is as good as gone.
    if (_ownerStaff == nullptr || Target() == nullptr) {
        engine::Log::Warning(engine::Format("{0}::Work: 타겟이 유효하지 않음.", gameObject().Name()));
        End(CharacterBehavior::Result::InvalidTarget);
        return;
    }
    StartRoutine(KickOutRoutine(_ownerStaff->GetParameterValue(Staff::Parameter::Code::ActionTime)));
}

engine::Routine KickOut::KickOutRoutine(double actionTime) {
    // An action time of 2 seconds gives 1 second before the push takes effect and 1 second of
    // rest.
    const double half = actionTime * 0.5;
    while (true) {
        IBadVisitor* visitor = Target();
        if (visitor == nullptr || !visitor->IsOnActiveState())
            break;
        const engine::Vector2 offset = visitor->Position() - _ownerStaff->Point();
        // Compares squares, which spares the root: an offset of (0.5, 0.5) gives 0.5 and is in
        // reach, (1, 1) gives 2 and is not.
        if (offset.x * offset.x + offset.y * offset.y > KickOutDistance * KickOutDistance)
            break;
        _ownerStaff->PlayAnimation(SecurityStaff::ANIM_WORK);
        engine::WaitForSeconds push{half};
        co_await push;
        // The visitor may have been unloaded during the wait.
        visitor = Target();
        if (visitor == nullptr || visitor->TryKickOut())
            break;
        engine::WaitForSeconds rest{half};
        co_await rest;
    }
    _ownerStaff->StopAnimation(SecurityStaff::ANIM_WORK);
    NextFlow();
}
