/*
 * Skips the waiting state by choosing Idle or Work on its entry, then holds the work pose from the
 * behaviour's callback until a break sends the staff to Idle.
 */
#include "game/objects/staff/OrderProcessingStaff.h"

#include "game/objects/behavior/BehaviorContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

void OrderProcessingStaff::WaitingInWorkTime_Enter() {
    SetState(IsBreakTime() ? State::Idle : State::Work);
}

void OrderProcessingStaff::Work_Enter() {
    engine::Log::Info(engine::Format("{0}::Work_Enter", Name()));
    BehaviorHandler* behavior = behaviors != nullptr ? behaviors->GetBehavior(WorkBehaviorType()) : nullptr;
    if (behavior == nullptr)
        return;
    behavior->Begin(this, [this](int resultCode, const std::any&) {
        PlayAnimation(ANIM_WORK);
        _workResult = static_cast<CharacterBehavior::Result>(resultCode);
        StopRoutine(_workRoutine);
        _workRoutine = StartRoutine(WorkUntilBreak());
    });
}

engine::Routine OrderProcessingStaff::WorkUntilBreak() {
    engine::WaitUntil onBreak{[this] { return IsBreakTime(); }};
    co_await onBreak;
    // Stopped here because Work_Exit ends the routine but leaves the animation alone; it must
    // precede the state change, which triggers that exit.
    StopAnimation(ANIM_WORK);
    SetState(State::Idle);
}

void OrderProcessingStaff::Work_Exit() {
    StopRoutine(_workRoutine);
}
