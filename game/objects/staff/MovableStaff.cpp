/*
 * Runs a walking staff member as a state machine that keeps coming back to Idle. Idle waits out a
 * break and then opens the search; the subclass's search picks a destination, fills _moveParams
 * and switches to MoveToTarget; the walk then hands over to the state named in those parameters.
 * All walks share _moveParams, so it has to be filled before the switch to MoveToTarget, which
 * reads it on entry.
 */
#include "game/objects/staff/MovableStaff.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/MoveToTarget.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/routine/Waits.h"

// The handlers are registered before the machine starts in None, which has no handler, so none of
// them runs until Spawn asks for Idle. The lambdas for searching, working and wandering call
// virtual methods, so a subclass's override is the one that runs.
void MovableStaff::Awake() {
    StaffObject::Awake();
    _fsm.Enter(State::Idle, [this] { return Idle_Enter(); })
        .Exit(State::Idle, [this] { Idle_Exit(); })
        .Enter(State::FindTarget, [this] { FindTarget_Enter(); })
        .Exit(State::FindTarget, [this] { FindTarget_Exit(); })
        .Enter(State::MoveToTarget, [this] { MoveToTarget_Enter(); })
        .Enter(State::Work, [this] { Work_Enter(); })
        .Enter(State::MoveAround, [this] { MoveAround_Enter(); });
    _fsm.Initialize(State::None);
}

void MovableStaff::Spawn() {
    // The base places the staff and sets _currentAreaCode, which a later walk passes to its
    // behaviour, so this comes before the first state.
    StaffObject::Spawn();
    SetState(State::Idle);
}

engine::Routine MovableStaff::Idle_Enter() {
    engine::Log::Info(engine::Format("{0}::Idle_Enter", Name()));
    ShowBreakMarker(true);
    // Tested once a second; outside a break the loop is skipped and the search follows without a
    // wait.
    while (IsBreakTime()) {
        engine::WaitForSeconds wait{1.0};
        co_await wait;
    }
    SetState(State::FindTarget);
}

void MovableStaff::Idle_Exit() {
    ShowBreakMarker(false);
}

void MovableStaff::FindTarget_Enter() {
    engine::Log::Info(engine::Format("{0}::FindTarget_Enter", Name()));
    // An earlier search is stopped first, so two can't pick targets side by side.
    StopRoutine(_findTargetRoutine);
    _findTargetRoutine = StartRoutine(FindTargetRoutine());
}

void MovableStaff::FindTarget_Exit() {
    StopRoutine(_findTargetRoutine);
    _findTargetRoutine.Reset();
}

void MovableStaff::MoveToTarget_Enter() {
    engine::Log::Info(engine::Format("{0}::MoveToTarget_Enter", Name()));
    auto* move = behaviors != nullptr
                     ? dynamic_cast<MoveToTarget*>(behaviors->GetBehavior(static_cast<int>(MoveToTarget::HANDLE_ID)))
                     : nullptr;
    if (move == nullptr) {
        engine::Log::Error(engine::Format("{0}:{1}: Fail - ({2})", Name(), "MoveToTarget_Enter",
                                          CharacterBehavior::Result::InvalidTarget));
        SetState(State::Idle);
        return;
    }
    move->SetBehaviorParameters(_currentAreaCode, _moveParams.targetAreaCode, _moveParams.targetPosition,
                                _moveParams.additionalSpeedScale,
                                [this](Managed::AreaCode areaCode) { OnChangeArea(areaCode); });
    move->Begin(this, [this](int resultCode, const std::any&) {
        const auto result = static_cast<CharacterBehavior::Result>(resultCode);
        if (result == CharacterBehavior::Result::Success) {
            SetState(_moveParams.nextStateAfterMove);
            return;
        }
        // A failed walk returns to Idle, and from there to a new search, instead of entering the
        // next state away from its target.
        engine::Log::Error(engine::Format("{0}:{1}: Fail - ({2})", Name(), "MoveToTarget_Enter", result));
        SetState(State::Idle);
    });
}

void MovableStaff::MoveAround_Enter() {
    const int count = static_cast<int>(moveAroundPlacements.size());
    if (count == 0) {
        engine::Log::Error(engine::Format("{0}:{1}: 갈데가 없시유ㅠㅠㅠ - moveAroundPlacements.Count({2})", Name(),
                                          "MoveAround_Enter", count));
        return;
    }
    WorldManager* world = WorldManager::Instance();
    if (world == nullptr)
        return;
    const engine::Vector2 position =
        world->GetPlacementPosition(static_cast<int>(moveAroundPlacements[engine::Random::Range(0, count)]));
    Area* area = world->GetArea(position.x, position.y);
    if (area == nullptr)
        return;
    // Idle follows the stroll, so a break is noticed on arrival and otherwise the search begins
    // again.
    _moveParams.Set(area->AreaCode(), position, 0.0f, State::Idle);
    SetState(State::MoveToTarget);
}

void MovableStaff::SendHome(Managed::AreaCode areaCode, Placement::Code placementCode) {
    WorldManager* world = WorldManager::Instance();
    const engine::Vector2 home =
        world != nullptr ? world->GetPlacementPosition(static_cast<int>(placementCode)) : engine::Vector2{};
    // The area that holds the placement wins over the one named, so the walk never ends on another area's grid.
    if (Area* area = world != nullptr ? world->GetArea(home.x, home.y) : nullptr)
        areaCode = area->AreaCode();
    _moveParams.Set(areaCode, home, 0.0f, State::Idle);
    SetState(State::MoveToTarget);
}

bool MovableStaff::GoForDrop(const TransformObject& drop, int& targetInstanceID) {
    WorldManager* world = WorldManager::Instance();
    const auto at = drop.Position();
    const engine::Vector2 position{at.x, at.y};
    Area* area = world != nullptr ? world->GetArea(position.x, position.y) : nullptr;
    if (area == nullptr)
        return false;
    _moveParams.Set(area->AreaCode(), position, 0.0f, State::Work);
    // Written before the switch, so the id is in place when Work begins. On the false path above,
    // neither it nor _moveParams has changed.
    targetInstanceID = drop.InstanceID();
    SetState(State::MoveToTarget);
    return true;
}
