#pragma once

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/CharacterBehavior.h"
#include "game/objects/behavior/MoveToTarget.h"
#include "game/objects/visitor/VisitorObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/StateMachine.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstdint>
#include <string>
#include <utility>

namespace VisitorFrame {

// The result's name as the walk's failure log prints it.
std::string ResultName(std::int32_t resultCode);

} // namespace VisitorFrame

// What every visitor kind's state machine shares: the machine on the visitor starting in the kind's None, the walk
// to a target in any area that then enters the state asked for, and the way out of the world through the flower
// shop's exit. TState is the kind's State enumeration; it needs None (0) and the kind passes its MoveToTarget and
// ExitWorld states. A kind names the handlers of its own states; the frame gives the common ones.
template <class TState> class VisitorStateFrame {
public:
    // Where a walk goes and which state follows it.
    struct MovementParameters {
        Managed::AreaCode targetAreaCode = Managed::AreaCode::None;
        engine::Vector2 targetPosition{};
        TState nextStateAfterMove = TState::None;

        void Set(Managed::AreaCode areaCode, engine::Vector2 position, TState next) {
            targetAreaCode = areaCode;
            targetPosition = position;
            nextStateAfterMove = next;
        }
    };

    VisitorStateFrame(VisitorObject& visitor, TState moveToTargetState, TState exitWorldState)
        : _visitor(visitor), _fsm(visitor), _moveToTarget(moveToTargetState), _exitWorld(exitWorldState) {}

    engine::StateMachine<TState>& Machine() { return _fsm; }
    // Enters None once, when the visitor is created.
    void Start() { _fsm.Initialize(TState::None); }
    // A safe change: ignored when already there, completed inside the call when no timed handler is involved.
    void SetState(TState state) { _fsm.ChangeState(state); }
    TState CurrentState() const { return _fsm.Current(); }

    MovementParameters movement;

    // Fills the movement record and walks.
    void WalkTo(Managed::AreaCode areaCode, engine::Vector2 position, TState next) {
        movement.Set(areaCode, position, next);
        SetState(_moveToTarget);
    }

    // The walk of the MoveToTarget state: behaviour 1 from the visitor's behaviours, from its current area to the
    // record's target, telling the visitor each new area. `cbEnd` is the kind's end step; by default OnEndWalk.
    void MoveToTarget_Enter(bool log, BehaviorHandler::EndCallback cbEnd = nullptr) {
        if (log)
            engine::Log::Info(_visitor.gameObject().Name() + "::MoveToTarget_Enter");
        MoveToTarget* walk =
            _visitor.behaviors != nullptr ? _visitor.behaviors->template GetBehavior<MoveToTarget>() : nullptr;
        if (walk == nullptr)
            return;
        VisitorObject* visitor = &_visitor;
        walk->SetBehaviorParameters(_visitor.CurrentAreaCode(), movement.targetAreaCode, movement.targetPosition, 0.0f,
                                    [visitor](Managed::AreaCode areaCode) { visitor->OnChangeArea(areaCode); });
        if (!cbEnd)
            cbEnd = [this](std::int32_t resultCode, const std::any&) { OnEndWalk(resultCode); };
        walk->Begin(&_visitor, std::move(cbEnd));
    }

    // The common end of a walk: Success enters the state after the move; a stop is only logged (whoever stopped the
    // walk sets the next state); a failure is logged and the visitor stays.
    void OnEndWalk(std::int32_t resultCode) {
        const auto result = static_cast<CharacterBehavior::Result>(resultCode);
        if (result == CharacterBehavior::Result::Success) {
            SetState(movement.nextStateAfterMove);
            return;
        }
        if (result == CharacterBehavior::Result::StopedByCommand) {
            engine::Log::Info(_visitor.gameObject().Name() + "::MoveToTarget_Enter: StopedByCommand");
            return;
        }
        LogWalkFailure(resultCode);
    }

    void LogWalkFailure(std::int32_t resultCode) const {
        engine::Log::Error(engine::Format("{0}:{1}: Fail - ({2})", _visitor.gameObject().Name(), "MoveToTarget_Enter",
                                          VisitorFrame::ResultName(resultCode)));
    }

    // Every visitor leaves through the flower shop's exit, whatever area it is in.
    void ReadyToExit_Enter() { WalkTo(Managed::AreaCode::FlowerShop, FlowerShopExit(), _exitWorld); }

    void ExitWorld_Enter() {
        SetState(TState::None);
        _visitor.End();
    }

    // Where a kind does its business; zero (logged by the world) when the world has no such placement.
    static engine::Vector2 PlacementPosition(Placement::Code placementCode) {
        WorldManager* world = WorldManager::Instance();
        return world != nullptr ? world->GetPlacementPosition(static_cast<int>(placementCode)) : engine::Vector2{};
    }

    static engine::Vector2 FlowerShopExit() {
        WorldManager* world = WorldManager::Instance();
        if (world == nullptr)
            return {};
        return world->GetGatePosition(Managed::AreaCode::FlowerShop, GateContainer::GateType::Exit, false, 0).second;
    }

private:
    VisitorObject& _visitor;
    engine::StateMachine<TState> _fsm;
    TState _moveToTarget;
    TState _exitWorld;
};
