/*
 * Alternates between waiting for room in the area and calling visitors once a second, with both
 * loops watching for the break. The special animation runs beside this in its own routine, started
 * by the visitor call event, so it doesn't depend on the current state.
 */
#include "game/objects/staff/PromoteStaff.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/scenes/VisitorManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

void PromoteStaff::OnEnable() {
    StandingStaff::OnEnable();
    _visitorCallSubscription = engine::Subscription(VisitorManager::OnVisitorCall,
                                                    [this](Visitor::CallType callType, Managed::AreaCode areaCode,
                                                           int number) { OnVisitorCall(callType, areaCode, number); });
}

void PromoteStaff::OnDisable() {
    // Released before the base is disabled, the reverse of OnEnable, so no visitor call starts an
    // animation on a disabled staff member.
    _visitorCallSubscription.Reset();
    StandingStaff::OnDisable();
}

void PromoteStaff::WaitingInWorkTime_Update() {
    if (!IsWorkable()) {
        engine::Log::Info("Promotion::Keep Loop");
        SetState(State::Idle);
        return;
    }
    VisitorManager* visitors = VisitorManager::Instance();
    if (visitors != nullptr && visitors->IsCanCallNumberOfVisitors(_currentAreaCode, 1))
        SetState(State::Work);
}

void PromoteStaff::Work_Enter() {
    engine::Log::Info(engine::Format("{0}::Work_Enter", Name()));
    PlayAnimation(ANIM_WORK);
    StopRoutine(_workRoutine);
    _workRoutine = StartRoutine(WorkRoutine());
}

void PromoteStaff::Work_Exit() {
    StopRoutine(_workRoutine);
    // Leaving Work ends the animation here, so WorkRoutine only has to change the state.
    StopAnimation(ANIM_WORK);
}

engine::Routine PromoteStaff::WorkRoutine() {
    BehaviorHandler* behavior = behaviors != nullptr ? behaviors->GetBehavior(WorkBehaviorType()) : nullptr;
    while (true) {
        // Checked ahead of each call, so no new visitor is called once the break is noticed, at
        // most about a second after it starts.
        if (IsBreakTime()) {
            SetState(State::Idle);
            co_return;
        }
        // Each run calls one visitor while the shop has room; a failed run is logged and the calling goes on.
        if (behavior != nullptr)
            behavior->Begin(this, [this](int resultCode, const std::any&) {
                _workResult = static_cast<CharacterBehavior::Result>(resultCode);
                engine::Log::Info(
                    engine::Format("{0}::{1}: Call Visitor result({2})", Name(), "WorkRoutine", _workResult));
            });
        // The second is counted from the start of the run, not from its result.
        engine::WaitForSeconds wait{1.0};
        co_await wait;
    }
}

void PromoteStaff::OnVisitorCall(Visitor::CallType callType, Managed::AreaCode, int number) {
    if (callType != Visitor::CallType::Ad)
        return;
    // A new advert call replaces the running animation and its time: 3 visitors arriving 2 seconds
    // into a 5 second run end it 3 seconds later, not 6.
    StopRoutine(_specialAction);
    _specialAction = StartRoutine(SpecialAction(number));
}

engine::Routine PromoteStaff::SpecialAction(int seconds) {
    PlayAnimation(ANIM_SPECIAL);
    engine::WaitForSeconds wait{static_cast<double>(seconds)};
    co_await wait;
    StopAnimation(ANIM_SPECIAL);
}
