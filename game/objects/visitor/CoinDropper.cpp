/*
 * Wanders by re-entering one state: MoveAround picks a random placement, starts a walk there and
 * names itself as the state that follows. Two things end the loop, the last counted tap in
 * TryKickOut and the countdown in OnExitTime, and both stop the behaviors and enter ReadyToExit.
 * `_isTouchable` is the gate that the two share: once it is false, taps neither pay nor count. The
 * countdown belongs to the whole stay, not to a single walk, and ReadyToExit stops it.
 */
#include "game/objects/visitor/CoinDropper.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/UI/UIGuage.h"

#include <utility>

void CoinDropper::Awake() {
    VisitorObject::Awake();
    Machine();
}

CoinDropper::Frame& CoinDropper::Machine() {
    if (_frame)
        return *_frame;
    _frame = std::make_unique<Frame>(*this, State::MoveToTarget, State::ExitWorld);
    engine::StateMachine<State>& fsm = _frame->Machine();
    fsm.Enter(State::MoveAround, [this] { MoveAround_Enter(); });
    fsm.Enter(State::MoveToTarget, [this] { _frame->MoveToTarget_Enter(false); });
    fsm.Enter(State::ReadyToExit, [this] { ReadyToExit_Enter(); });
    fsm.Enter(State::ExitWorld, [this] { _frame->ExitWorld_Enter(); });
    _frame->Start();
    return *_frame;
}

CoinDropper::State CoinDropper::CurrentState() const {
    return _frame ? _frame->CurrentState() : State::None;
}

const CoinDropperTableUnit* CoinDropper::TableUnit() const {
    return dynamic_cast<const CoinDropperTableUnit*>(_tbUnit.get());
}

void CoinDropper::Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType callType) {
    VisitorObject::Initialize(std::move(tbUnit), callType);
    // TableUnit reads `_tbUnit`, so the base call has to come first for the gauge to get the new
    // row's limit.
    const CoinDropperTableUnit* row = TableUnit();
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->Initialize(static_cast<float>(row != nullptr ? row->exitTouchCount : 0), 0.0f, "");
}

void CoinDropper::Spawn(Managed::AreaCode areaCode) {
    // A visitor ended from outside its own way out comes back from the pool in its old state.
    Machine().SetState(State::None);
    VisitorObject::Spawn(areaCode);
    _touchCount = 0;
    _isTouchable = true;
    // This resets the gauge as well and has the last word on `_isTouchable`: without a row the
    // limit is 0, so taps stay off.
    SetTouchCount(0);
    if (!IsServedArea(areaCode, Managed::AreaCode::FlowerShop))
        return;
    Machine().WalkTo(Managed::AreaCode::FlowerShop, Frame::PlacementPosition(Placement::Code::Disrupter_Business),
                     State::MoveAround);
}

// With `exitTouchCount` 3, counts 0, 1 and 2 answer true; the third tap sets 3, and 3 < 3 is
// false, which sends the visitor out.
bool CoinDropper::SetTouchCount(int count) {
    _touchCount = count;
    const CoinDropperTableUnit* row = TableUnit();
    const int exitTouchCount = row != nullptr ? row->exitTouchCount : 0;
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->UpdateGuage(static_cast<float>(exitTouchCount), static_cast<float>(count), "");
    _isTouchable = count < exitTouchCount;
    return _isTouchable;
}

void CoinDropper::OnInputTap(engine::Vector2) {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    TryKickOut();
}

void CoinDropper::TryKickOut() {
    if (!_isTouchable)
        return;
    const CoinDropperTableUnit* row = TableUnit();
    if (row == nullptr)
        return;
    PlayEffectSet(FXSET_TOUCH);
    // The payment comes before the count, so the last tap pays too. An amount of 0 drops nothing,
    // but the tap still counts.
    if (row->dropAmount > 0)
        DropPaymentItemAtClosestDropPoint(Managed::Item(row->dropItem, row->dropAmount));
    engine::Log::Warning(
        engine::Format("{0}::{1}:  dropAmount={2}", gameObject().Name(), "TryKickOut", row->dropAmount));
    PlayAnimation(ANIM_BUSINESS);
    // Every tap schedules its own stop: the first one due ends the animation, whatever taps followed it.
    CallAfter(static_cast<double>(row->workTime), [this] { StopAnimation(ANIM_BUSINESS); });
    // On the last tap the walk is stopped before the state changes, so that it does not compete
    // with the walk to the exit.
    if (!SetTouchCount(_touchCount + 1)) {
        if (behaviors != nullptr)
            behaviors->StopAllBehaviors();
        Machine().SetState(State::ReadyToExit);
    }
}

void CoinDropper::MoveAround_Enter() {
    const CoinDropperTableUnit* row = TableUnit();
    // MoveAround is entered again after each walk, so a running countdown is left alone;
    // restarting it would push the exit back every time. It starts before the early returns below,
    // so a visitor with nowhere to go still leaves on time.
    if (!_exitCountdown.IsRunning() && row != nullptr)
        _exitCountdown = CallAfter(static_cast<double>(row->exitTime), [this] { OnExitTime(); });
    if (moveAroundPlacements.empty()) {
        engine::Log::Error(engine::Format("{0}:{1}: 갈데가 없시유ㅠㅠㅠ - moveAroundPlacements.Count({2})",
                                          gameObject().Name(), "MoveAround_Enter", moveAroundPlacements.size()));
        return;
    }
    WorldManager* world = WorldManager::Instance();
    if (world == nullptr)
        return;
    const int index = engine::Random::Index(static_cast<int>(moveAroundPlacements.size()));
    const engine::Vector2 position =
        world->GetPlacementPosition(static_cast<int>(moveAroundPlacements[static_cast<std::size_t>(index)]));
    // The placements may lie in different areas, so the target area is looked up from the chosen
    // position.
    const Area* area = world->GetArea(position.x, position.y);
    if (area == nullptr)
        return;
    Machine().WalkTo(area->AreaCode(), position, State::MoveAround);
}

void CoinDropper::OnExitTime() {
    // The countdown ends here; forgetting it first keeps the way out from stopping the call that is still running.
    _exitCountdown.Reset();
    // In any other state the visitor is already on its way out or not wandering at all, and must
    // not be sent out again.
    const State state = CurrentState();
    if (state != State::MoveToTarget && state != State::MoveAround)
        return;
    _isTouchable = false;
    if (behaviors != nullptr)
        behaviors->StopAllBehaviors();
    Machine().SetState(State::ReadyToExit);
}

// After a last tap the countdown is still pending and is stopped here; after a timeout the handle
// has already been reset.
void CoinDropper::ReadyToExit_Enter() {
    StopRoutine(_exitCountdown);
    Machine().ReadyToExit_Enter();
}
