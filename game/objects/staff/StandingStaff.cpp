/*
 * Runs the duty loop of a staff member who keeps to one post. Spawn enters Idle, which lasts as
 * long as the break and then hands over to WaitingInWorkTime, and a new break leads back. Nothing
 * here enters Work; that takes a SetState call from a kind or from outside. Successful work
 * returns to Idle, which passes straight on when no break is running.
 */
#include "game/objects/staff/StandingStaff.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/BehaviorHandler.h"

#include "engine/routine/Waits.h"

void StandingStaff::Awake() {
    StaffObject::Awake();
    // The lambdas call virtual methods, so a kind's override takes effect without registering
    // again.
    _fsm.Enter(State::None, [this] { None_Enter(); })
        .Enter(State::Idle, [this] { return Idle_Enter(); })
        .Exit(State::Idle, [this] { Idle_Exit(); })
        .Enter(State::WaitingInWorkTime, [this] { WaitingInWorkTime_Enter(); })
        .Update(State::WaitingInWorkTime, [this] { WaitingInWorkTime_Update(); })
        .Exit(State::WaitingInWorkTime, [this] { WaitingInWorkTime_Exit(); })
        .Enter(State::Work, [this] { Work_Enter(); })
        .Exit(State::Work, [this] { Work_Exit(); });
    _fsm.Initialize(State::None);
}

void StandingStaff::Spawn() {
    StaffObject::Spawn();
    SetState(State::Idle);
}

engine::Routine StandingStaff::Idle_Enter() {
    ShowBreakMarker(true);
    // The break is polled once a second, so its end may be noticed up to about a second late.
    while (IsBreakTime()) {
        engine::WaitForSeconds wait{1.0};
        co_await wait;
    }
    SetState(State::WaitingInWorkTime);
}

void StandingStaff::Idle_Exit() {
    ShowBreakMarker(false);
}

void StandingStaff::WaitingInWorkTime_Update() {
    if (IsBreakTime())
        SetState(State::Idle);
}

void StandingStaff::Work_Enter() {
    BehaviorHandler* behavior =
        behaviors != nullptr ? behaviors->GetBehavior(static_cast<int>(WorkBehaviorType())) : nullptr;
    if (behavior == nullptr)
        return;
    behavior->Begin(this, [this](int resultCode, const std::any&) {
        _workResult = static_cast<CharacterBehavior::Result>(resultCode);
        if (_workResult == CharacterBehavior::Result::Success)
            SetState(State::Idle);
    });
}
