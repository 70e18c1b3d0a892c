/*
 * Looks for the closest payment, sends the member to it and collects it through the behaviour,
 * which leads back to Idle whatever its result. The target's instance ID carries the choice from
 * the search to the work.
 */
#include "game/objects/staff/CollectionStaff.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/staff/CollectPayment.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/scenes/DropItemManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

engine::Routine CollectionStaff::FindTargetRoutine() {
    while (true) {
        if (!IsWorkable()) {
            SetState(State::Idle);
            co_return;
        }
        DropItemManager* drops = DropItemManager::Instance();
        DropItemObject* payment =
            drops != nullptr ? drops->GetClosestDropItem(DropItem::Kind::Payment, Point()) : nullptr;
        // No payment and a refused one end alike: the routine stays alive, waits a second and
        // checks IsWorkable again before the next lookup.
        if (payment != nullptr && GoForDrop(*payment, _targetInstanceID))
            co_return;
        engine::WaitForSeconds wait{1.0};
        co_await wait;
    }
}

void CollectionStaff::Work_Enter() {
    engine::Log::Info(engine::Format("{0}::Work_Enter", Name()));
    auto* collect = behaviors != nullptr
                        ? dynamic_cast<CollectPayment*>(behaviors->GetBehavior(static_cast<int>(WorkBehaviorType())))
                        : nullptr;
    if (collect == nullptr) {
        SetState(State::Idle);
        return;
    }
    collect->SetBehaviorParameters(_targetInstanceID);
    collect->Begin(this, [this](int, const std::any&) { SetState(State::Idle); });
}
