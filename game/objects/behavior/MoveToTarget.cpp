/*
 * Walks a sprite object to a position, through portals if it lies in another area.
 * SetBehaviorParameters stores the route, Begin picks the first step from it, and the steps chain
 * through NextFlow when a walk or a fade wait is over. Each of these callbacks is wrapped in
 * WhileLive, so one that arrives after Stop or in a later run does nothing. A lost owner or a
 * missing portal ends the run early from inside the helper that notices it.
 */
#include "game/objects/behavior/MoveToTarget.h"

#include "game/objects/SpriteObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <utility>

void MoveToTarget::SetBehaviorParameters(Managed::AreaCode currentAreaCode, Managed::AreaCode targetAreaCode,
                                         engine::Vector2 targetPosition, float additionalSpeedScale,
                                         AreaChangeCallback cbOnChangeArea) {
    // Must be set before Begin, which compares the two area codes to choose the first step; the
    // values stay in place for later runs until replaced.
    _startingAreaCode = currentAreaCode;
    _targetAreaCode = targetAreaCode;
    _targetPosition = targetPosition;
    _additionalSpeedScale = additionalSpeedScale;
    _cbOnChangeArea = std::move(cbOnChangeArea);
}

void MoveToTarget::InitializeHandleID() {
    _handleID = HANDLE_ID;
}

void MoveToTarget::Initialize() {
    BehaviorHandler::Initialize();
    flows.clear();
    // Entries follow the values of Flow, with an empty one for None, because the base class
    // indexes the list by step value.
    flows.push_back([] {});
    flows.push_back([this] { MoveToStartingAreaGate(); });
    flows.push_back([this] { MoveToTargetAreaGate(); });
    flows.push_back([this] { MoveToTargetPosition(); });
}

void MoveToTarget::Begin(TransformObject* owner, EndCallback cbEnd) {
    BehaviorHandler::Begin(owner, std::move(cbEnd));
    _ownerSprite = dynamic_cast<SpriteObject*>(owner);
    _pendingWait = {};
    _currentFlow = static_cast<std::int32_t>(Flow::None);
    // Within one area the walk starts at step 3, the last one, so the next NextFlow ends with
    // Success; across areas it runs 1, 2, 3.
    SetFlow(_startingAreaCode == _targetAreaCode ? Flow::MoveToTargetPosition : Flow::MoveToStartingAreaGate);
}

void MoveToTarget::Stop() {
    BehaviorHandler::Stop();
    _pendingWait = {};
    if (TransformObject* owner = BaseOwner())
        owner->StopMove();
    // Comes last because the end callback may begin this behaviour again, and a StopMove after it
    // would halt the new walk.
    End(CharacterBehavior::Result::StopedByCommand);
}

SpriteObject* MoveToTarget::Owner() const {
    // The owner as a sprite object, while it lives.
    return BaseOwner() != nullptr ? _ownerSprite : nullptr;
}

SpriteObject* MoveToTarget::LiveOwner(std::string_view step) {
    SpriteObject* owner = Owner();
    if (owner == nullptr) {
        // Nothing to walk: ending here keeps the character from waiting for a walk that never comes.
        engine::Log::Error(engine::Format("{0}::{1}: the owner is no sprite object.", gameObject().Name(), step));
        End(CharacterBehavior::Result::InvalidTarget);
    }
    return owner;
}

std::pair<Area*, engine::Vector2> MoveToTarget::ClosestPortal(Managed::AreaCode areaCode,
                                                              Managed::AreaCode facingAreaCode, std::string_view step) {
    WorldManager* world = WorldManager::Instance();
    // Measuring from the centre of the other area picks the gate on the side facing it, both when
    // leaving and when arriving.
    const engine::Vector2 center = world != nullptr ? world->GetAreaCenter(facingAreaCode) : engine::Vector2{};
    Area* area = world != nullptr ? world->GetArea(areaCode) : nullptr;
    const auto [found, portal] = area != nullptr ? area->Gates().GetClosestPortalPosition(center.x, center.y)
                                                 : std::pair<bool, engine::Vector2>{false, engine::Vector2{}};
    if (!found) {
        engine::Log::Error(
            engine::Format("{0}::{1}: 해당 지역에 포탈이 없음 - area({2})", gameObject().Name(), step, areaCode));
        // The run is already over when the null area is returned, so callers just return and must
        // not end it again.
        End(CharacterBehavior::Result::NoGate);
        return {nullptr, engine::Vector2{}};
    }
    return {area, portal};
}

void MoveToTarget::MoveToStartingAreaGate() {
    SpriteObject* owner = LiveOwner("MoveToStartingAreaGate");
    if (owner == nullptr)
        return;
    const auto [area, portal] = ClosestPortal(_startingAreaCode, _targetAreaCode, "MoveToStartingAreaGate");
    if (area == nullptr)
        return;
    owner->MoveWithPathFinder({portal.x, portal.y, 0.0f}, _additionalSpeedScale, WhileLive([this] {
                                  if (SpriteObject* arrived = Owner())
                                      arrived->Fade(0.0f, fadeTime);
                                  // The wait lasts fadeTime, the same as the fade, so the jump to
                                  // the other area comes once the owner has faded out.
                                  WaitThenNext();
                              }));
}

void MoveToTarget::MoveToTargetAreaGate() {
    SpriteObject* owner = LiveOwner("MoveToTargetAreaGate");
    if (owner == nullptr)
        return;
    const auto [area, portal] = ClosestPortal(_targetAreaCode, _startingAreaCode, "MoveToTargetAreaGate");
    if (area == nullptr)
        return;
    owner->SetPosition(portal);
    // The path finding has to be switched to the new area before the last step walks there.
    owner->SetPathFinding(area->PathFinding());
    owner->Fade(1.0f, fadeTime);
    WaitThenNext();
    // The owner records its new area while it fades in.
    if (_cbOnChangeArea) {
        // The copy keeps the function alive during the call, even if the callee sets new
        // parameters and so replaces the member.
        AreaChangeCallback cbOnChangeArea = _cbOnChangeArea;
        cbOnChangeArea(_targetAreaCode);
    }
}

void MoveToTarget::MoveToTargetPosition() {
    SpriteObject* owner = LiveOwner("MoveToTargetPosition");
    if (owner == nullptr)
        return;
    owner->MoveWithPathFinder({_targetPosition.x, _targetPosition.y, 0.0f}, _additionalSpeedScale,
                              WhileLive([this] { NextFlow(); }));
}

void MoveToTarget::WaitThenNext() {
    if (_pendingWait.IsRunning())
        StopRoutine(_pendingWait);
    _pendingWait = {};
    engine::RoutineHandle started = StartRoutine(FadeWait(fadeTime, WhileLive([this] { NextFlow(); })));
    // A routine that has already finished is not stored, as its handle would overwrite the cleared
    // _pendingWait.
    if (started.IsRunning())
        _pendingWait = std::move(started);
}

engine::Routine MoveToTarget::FadeWait(double seconds, Step onDone) {
    engine::WaitForSeconds wait{seconds};
    co_await wait;
    // Cleared before onDone, so that nothing called from there tries to stop the very routine it
    // runs in.
    _pendingWait = {};
    if (onDone)
        onDone();
}
