/*
 * Searches for the closest garbage, sends the member to it and runs the clean-up behaviour there,
 * then returns to Idle, or home on break. The target's instance ID links the search to the work,
 * so Work_Enter relies on the ID the last search passed on.
 */
#include "game/objects/staff/CleaningStaff.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/staff/CleanUp.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/scenes/DropItemManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

void CleaningStaff::GoHome() {
    SendHome(Managed::AreaCode::FlowerWorkshop, Placement::Code::CleaningStaff_Spawn);
}

engine::Routine CleaningStaff::FindTargetRoutine() {
    while (true) {
        if (!IsWorkable()) {
            GoHome();
            co_return;
        }
        DropItemManager* drops = DropItemManager::Instance();
        DropItemObject* garbage =
            drops != nullptr ? drops->GetClosestDropItem(DropItem::Kind::Garbage, Point()) : nullptr;
        if (garbage == nullptr) {
            SetState(State::MoveAround);
            co_return;
        }
        // A refused target is not kept: after a second the loop looks up the closest garbage
        // afresh.
        if (GoForDrop(*garbage, _targetInstanceID))
            co_return;
        engine::WaitForSeconds wait{1.0};
        co_await wait;
    }
}

void CleaningStaff::Work_Enter() {
    engine::Log::Info(engine::Format("{0}::Work_Enter", Name()));
    auto* cleanUp = behaviors != nullptr
                        ? dynamic_cast<CleanUp*>(behaviors->GetBehavior(static_cast<int>(WorkBehaviorType())))
                        : nullptr;
    // The cast also gives null for a behaviour of another type; going to Idle keeps the member
    // from staying in Work with nothing to end it.
    if (cleanUp == nullptr) {
        SetState(State::Idle);
        return;
    }
    cleanUp->SetBehaviorParameters(_targetInstanceID);
    // A failed clean-up (the garbage went first) counts like a finished one: the staff searches again.
    cleanUp->Begin(this, [this](int, const std::any&) {
        if (IsBreakTime())
            GoHome();
        else
            SetState(State::Idle);
    });
}
