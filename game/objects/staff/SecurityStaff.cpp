/*
 * Picks a bad visitor, walks to a point beside it and starts KickOut on it. The search stores the
 * visitor's instance id in _targetInstanceID before the walk, and Work_Enter passes that id to the
 * behaviour once the guard has arrived. When the push is over the guard goes back to Idle, which
 * leads to the next search, or walks home if a break has begun.
 */
#include "game/objects/staff/SecurityStaff.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/IBadVisitor.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/staff/KickOut.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

namespace {

// A chaser stops this far beside the visitor, on the side it comes from, and a little below it.
constexpr float ChaseSideOffset = 0.5f;
constexpr float ChaseDownOffset = 0.05f;

} // namespace

void SecurityStaff::Spawn() {
    // The balloon is ready before the first search, which may start a chase within the spawn.
    if (balloon != nullptr) {
        balloon->Initialize(nullptr);
        balloon->SetButtonSprite(BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Alarm));
        balloon->Hide();
    }
    MovableStaff::Spawn();
}

void SecurityStaff::GoHome() {
    // The named area counts only if the placement's position lies in no area; otherwise SendHome
    // replaces it.
    SendHome(Managed::AreaCode::FlowerShop, Placement::Code::SecurityStaff_Spawn);
}

void SecurityStaff::ShowBalloon(bool show) {
    if (balloon == nullptr)
        return;
    if (show)
        balloon->Show();
    else
        balloon->Hide();
}

std::pair<IBadVisitor*, int> SecurityStaff::GetTargetVisitor() const {
    VisitorManager* visitors = VisitorManager::Instance();
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    if (visitors == nullptr || spawner == nullptr)
        return {nullptr, 0};
    // A disrupter always goes before a thief.
    for (const Visitor::Kind kind : {Visitor::Kind::Disrupter, Visitor::Kind::Thief}) {
        const auto specific = visitors->GetSpecificVisitor(kind);
        if (!specific)
            continue;
        // A visitor that isn't loaded, or isn't a bad visitor, doesn't end the search: the next
        // kind is tried.
        if (IBadVisitor* bad = IBadVisitor::Of(spawner->GetVisitor(specific->instanceID)))
            return {bad, specific->instanceID};
    }
    return {nullptr, 0};
}

engine::Routine SecurityStaff::FindTargetRoutine() {
    while (true) {
        // Tested on each pass, so a break that starts while the guard waits for its target sends
        // it home.
        if (!IsWorkable()) {
            GoHome();
            co_return;
        }
        const auto [target, instanceID] = GetTargetVisitor();
        if (target == nullptr) {
            SetState(State::MoveAround);
            co_return;
        }
        _targetInstanceID = instanceID;
        const engine::Vector2 at = target->Position();
        WorldManager* world = WorldManager::Instance();
        Area* area = world != nullptr ? world->GetArea(at.x, at.y) : nullptr;
        // A target that is not yet active, or stands outside the areas, is looked at again after a
        // second; the guard doesn't wander off meanwhile.
        if (target->IsOnActiveState() && area != nullptr) {
            ShowBalloon(true);
            // With the visitor at x = 2, a guard at 3 aims for 2.5 and a guard at 1 for 1.5; at
            // equal x it takes the left side.
            const float x = Point().x > at.x ? at.x + ChaseSideOffset : at.x - ChaseSideOffset;
            // The parameter is a percentage: 30 gives 0.3 on top of the normal speed. Without
            // grade data it is 0, so the chase runs at normal speed.
            const float speedScale =
                static_cast<float>(GetParameterValue(Staff::Parameter::Code::ChasingSpeedScale)) * 0.01f;
            _moveParams.Set(area->AreaCode(), {x, at.y - ChaseDownOffset}, speedScale, State::Work);
            SetState(State::MoveToTarget);
            co_return;
        }
        engine::WaitForSeconds wait{1.0};
        co_await wait;
    }
}

void SecurityStaff::Work_Enter() {
    engine::Log::Info(engine::Format("{0}::Work_Enter", Name()));
    auto* kickOut = behaviors != nullptr
                        ? dynamic_cast<KickOut*>(behaviors->GetBehavior(static_cast<int>(WorkBehaviorType())))
                        : nullptr;
    if (kickOut == nullptr) {
        ShowBalloon(false);
        SetState(State::Idle);
        return;
    }
    kickOut->SetBehaviorParameters(_targetInstanceID);
    kickOut->Begin(this, [this](int, const std::any&) {
        ShowBalloon(false);
        // The result is ignored, since the next step is the same either way. In a break the guard
        // must walk home first, because Idle would let it rest where it stands.
        if (IsBreakTime())
            GoHome();
        else
            SetState(State::Idle);
    });
}
