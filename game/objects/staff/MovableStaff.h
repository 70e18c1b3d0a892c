#pragma once

#include "game/objects/behavior/CharacterBehavior.h"
#include "game/objects/staff/StaffObject.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/Vector2.h"
#include "engine/fsm/StateMachine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Managed/AreaCode.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TransformObject;

// A staff member who walks to its work: it rests in Idle, searches for a target once a second in FindTarget, walks
// there with the MoveToTarget behaviour and works; with nothing to do it may wander between its authored points.
class MovableStaff : public StaffObject {
public:
    static constexpr std::string_view ANIM_IDLE = "Idle";
    static constexpr std::string_view ANIM_WORK = "Work";

    enum class State : std::int32_t {
        None = 0,
        Idle = 1,
        FindTarget = 2,
        MoveToTarget = 3,
        Work = 4,
        MoveAround = 5,
    };

    // Where the next walk goes and which state follows it; one instance, reused for every walk.
    struct MovementParameters {
        Managed::AreaCode targetAreaCode = Managed::AreaCode::None;
        engine::Vector2 targetPosition{};
        // An extra fraction of the walking speed; 0 walks at the normal speed.
        float additionalSpeedScale = 0.0f;
        State nextStateAfterMove = State::None;

        void Set(Managed::AreaCode area, engine::Vector2 position, float speedScale, State next) {
            targetAreaCode = area;
            targetPosition = position;
            additionalSpeedScale = speedScale;
            nextStateAfterMove = next;
        }
    };

    // Authored: the points the staff wanders to when it has nothing to do.
    std::vector<Placement::Code> moveAroundPlacements;

    bool IsWorkable() const override { return !IsBreakTime() && CurrentState() == State::FindTarget; }
    void Spawn() override;

    virtual CharacterBehavior::Type WorkBehaviorType() const = 0;

    State CurrentState() const { return _fsm.Current(); }
    // The safe change: the current state is ignored, a change asked for during a timed entry waits for it.
    void SetState(State state) { _fsm.ChangeState(state); }
    const MovementParameters& MoveParams() const { return _moveParams; }

protected:
    void Awake() override;

    // The kind's target search, run while the staff is in FindTarget; its first pass comes at once.
    virtual engine::Routine FindTargetRoutine() = 0;
    virtual void Work_Enter() = 0;
    virtual void FindTarget_Enter();
    virtual void FindTarget_Exit();
    virtual void MoveAround_Enter();

    // Walks home to a placement and rests there.
    void SendHome(Managed::AreaCode areaCode, Placement::Code placementCode);
    // Walks to a drop item to work on it; false when its position lies in no area.
    bool GoForDrop(const TransformObject& drop, int& targetInstanceID);

    MovementParameters _moveParams;
    engine::StateMachine<State> _fsm{*this};

private:
    engine::Routine Idle_Enter();
    void Idle_Exit();
    void MoveToTarget_Enter();

    engine::RoutineHandle _findTargetRoutine;
};
