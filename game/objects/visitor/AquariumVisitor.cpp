/*
 * Takes a visitor through one seat at the fish tank: reserve, walk, sit, leave. Spawn reserves the
 * seat before the walk starts, so the seat has to be given back by ReleaseTankSeat when the walk
 * fails or the visit cannot begin. Control moves on through callbacks: the end of a walk arrives
 * in OnEndWalk, and the end of the visit leads to ExitWorld whatever its result.
 */
#include "game/objects/visitor/AquariumVisitor.h"

#include "game/objects/behavior/visitor/VisitFacility.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/objects/visitor/VisitorBalloon.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/EmotionalBalloonTableCodes.h"
#include "game/tables/defines/FacilityLayout.h"

void AquariumVisitor::Awake() {
    VisitorObject::Awake();
    Machine();
}

AquariumVisitor::Frame& AquariumVisitor::Machine() {
    if (_frame)
        return *_frame;
    // Built on first use, so a Spawn that comes before Awake works too. The handlers are
    // registered before Start, and `_frame` is already set when they run.
    _frame = std::make_unique<Frame>(*this, State::MoveToTarget, State::ExitWorld);
    engine::StateMachine<State>& fsm = _frame->Machine();
    fsm.Enter(State::MoveToTarget, [this] { MoveToTarget_Enter(); });
    fsm.Enter(State::VisitFacility, [this] { VisitFacility_Enter(); });
    fsm.Enter(State::ExitWorld, [this] { _frame->ExitWorld_Enter(); });
    _frame->Start();
    return *_frame;
}

AquariumVisitor::State AquariumVisitor::CurrentState() const {
    return _frame ? _frame->CurrentState() : State::None;
}

const AquariumVisitorTableUnit* AquariumVisitor::TableUnit() const {
    return dynamic_cast<const AquariumVisitorTableUnit*>(_tbUnit.get());
}

void AquariumVisitor::Spawn(Managed::AreaCode areaCode) {
    VisitorObject::Spawn(areaCode);
    const auto [reserved, seatPosition] = TryFacilityReservation(FacilityLayout::Code::AQ_FishTank);
    // Without a seat the state goes directly to ExitWorld, skipping the walk to the exit that the
    // ExitWorld method begins.
    if (reserved)
        Machine().WalkTo(Managed::AreaCode::Aquarium, seatPosition, State::VisitFacility);
    else
        Machine().SetState(State::ExitWorld);
}

void AquariumVisitor::ExitWorld() {
    Machine().ReadyToExit_Enter();
}

void AquariumVisitor::MoveToTarget_Enter() {
    Machine().MoveToTarget_Enter(false, [this](std::int32_t resultCode, const std::any&) { OnEndWalk(resultCode); });
}

void AquariumVisitor::OnEndWalk(std::int32_t resultCode) {
    const auto result = static_cast<CharacterBehavior::Result>(resultCode);
    // A visitor that cannot reach the tank gives its seat back, so the seat is not lost to every later visitor.
    if (result != CharacterBehavior::Result::Success && result != CharacterBehavior::Result::StopedByCommand &&
        Machine().movement.nextStateAfterMove == State::VisitFacility)
        ReleaseTankSeat();
    // This comes last because it may move the visitor on, while the check above needs the movement
    // of the walk that just ended.
    Machine().OnEndWalk(resultCode);
}

void AquariumVisitor::ReleaseTankSeat() {
    WorldManager* world = WorldManager::Instance();
    FacilityObject* tank =
        world != nullptr ? world->GetFacility(static_cast<int>(FacilityLayout::Code::AQ_FishTank)) : nullptr;
    if (tank == nullptr)
        return;
    // The holder check limits the release to this visitor's own seat; others sitting at the tank
    // keep theirs.
    for (Seat* seat : tank->seats)
        if (seat != nullptr && !seat->IsEmpty() && seat->IsRightHolder(HolderID()))
            seat->Release();
}

void AquariumVisitor::VisitFacility_Enter() {
    auto* visit = behaviors != nullptr ? behaviors->GetBehavior<VisitFacility>() : nullptr;
    // Without the behavior no callback would ever move the visitor on, so it frees the seat and
    // leaves at once.
    if (visit == nullptr) {
        ReleaseTankSeat();
        ExitWorld();
        return;
    }
    visit->SetBehaviorParameters(FacilityLayout::Code::AQ_FishTank);
    visit->Begin(this, [this](std::int32_t resultCode, const std::any&) {
        // A failed visit or a balloon of another kind costs only the emotion; the visitor leaves
        // either way.
        if (static_cast<CharacterBehavior::Result>(resultCode) == CharacterBehavior::Result::Success)
            if (auto* emotionBalloon = dynamic_cast<VisitorBalloon*>(balloon)) {
                const AquariumVisitorTableUnit* row = TableUnit();
                emotionBalloon->ShowEmotion(EmotionalBalloon::Code::Satisfied,
                                            row != nullptr ? row->emoticonTime : 0.0f);
            }
        ExitWorld();
    });
}
