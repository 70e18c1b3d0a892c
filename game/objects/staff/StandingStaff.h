#pragma once

#include "game/objects/behavior/CharacterBehavior.h"
#include "game/objects/staff/StaffObject.h"

#include "engine/fsm/StateMachine.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <string_view>

// A staff member who works at one post: it rests in Idle, waits for work while its work time lasts and works in Work.
// The kinds add to or replace the handlers of WaitingInWorkTime and Work.
class StandingStaff : public StaffObject {
public:
    static constexpr std::string_view ANIM_IDLE = "Idle";
    static constexpr std::string_view ANIM_WORK = "Work";
    static constexpr std::string_view ANIM_SPECIAL = "Special";

    enum class State : std::int32_t {
        None = 0,
        Idle = 1,
        WaitingInWorkTime = 2,
        Work = 3,
    };

    bool IsWorkable() const override { return !IsBreakTime() && CurrentState() == State::WaitingInWorkTime; }
    void Spawn() override;

    virtual CharacterBehavior::Type WorkBehaviorType() const = 0;

    State CurrentState() const { return _fsm.Current(); }
    // The safe change: the current state is ignored, a change asked for during a timed entry waits for it.
    void SetState(State state) { _fsm.ChangeState(state); }
    CharacterBehavior::Result WorkResult() const { return _workResult; }

protected:
    void Awake() override;

    virtual void None_Enter() {}
    // Every frame while waiting: the base rests as soon as the break begins.
    virtual void WaitingInWorkTime_Update();
    virtual void WaitingInWorkTime_Enter() {}
    virtual void WaitingInWorkTime_Exit() {}
    // The base begins the behaviour of the work type and rests once it has succeeded.
    virtual void Work_Enter();
    virtual void Work_Exit() {}

    CharacterBehavior::Result _workResult = CharacterBehavior::Result::Success;
    engine::StateMachine<State> _fsm{*this};

private:
    engine::Routine Idle_Enter();
    void Idle_Exit();
};
