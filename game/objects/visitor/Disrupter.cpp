/*
 * Holds up the entrance line for as long as the Business state lasts: entering it sets the line's
 * interrupt and starts a routine that watches the line, and leaving it undoes both. The visitor
 * goes when that routine finds the line empty or when TryKickOut counts the last kick, which may
 * happen during the walk as well. Both lead to ReadyToExit, and the exit handler of Business does
 * the cleaning up, so neither path has to release the line itself.
 */
#include "game/objects/visitor/Disrupter.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/FlowerShop.h"
#include "game/tables/defines/Placement.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/UI/UIGuage.h"

#include <utility>

void Disrupter::Awake() {
    VisitorObject::Awake();
    Machine();
}

Disrupter::Frame& Disrupter::Machine() {
    if (_frame)
        return *_frame;
    // The frame is made once, on first need. The exit handler of Business must be registered along
    // with its enter handler, or the line would stay interrupted.
    _frame = std::make_unique<Frame>(*this, State::MoveToTarget, State::ExitWorld);
    engine::StateMachine<State>& fsm = _frame->Machine();
    fsm.Enter(State::MoveToTarget, [this] { MoveToTarget_Enter(); });
    fsm.Enter(State::Business, [this] { Business_Enter(); });
    fsm.Exit(State::Business, [this] { Business_Exit(); });
    fsm.Enter(State::ReadyToExit, [this] { _frame->ReadyToExit_Enter(); });
    fsm.Enter(State::ExitWorld, [this] { _frame->ExitWorld_Enter(); });
    _frame->Start();
    return *_frame;
}

Disrupter::State Disrupter::CurrentState() const {
    return _frame ? _frame->CurrentState() : State::None;
}

const Disrupter::MovementParameters& Disrupter::MoveParams() const {
    // The method returns a reference, so the empty value needs storage that outlives the call.
    static const MovementParameters none;
    return _frame ? _frame->movement : none;
}

const DisrupterTableUnit* Disrupter::TableUnit() const {
    return dynamic_cast<const DisrupterTableUnit*>(_tbUnit.get());
}

// Looked up anew on each call and null when the world, the shop or its line is absent, so callers
// check it each time.
WaitingLine* Disrupter::EntranceLine() {
    WorldManager* world = WorldManager::Instance();
    auto* shop = world != nullptr ? dynamic_cast<FlowerShop*>(world->GetArea(Managed::AreaCode::FlowerShop)) : nullptr;
    return shop != nullptr ? shop->EntranceLine() : nullptr;
}

void Disrupter::Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType callType) {
    VisitorObject::Initialize(std::move(tbUnit), callType);
    const auto* row = TableUnit();
    _kicks.Initialize(guage.Get(), row != nullptr ? row->exitTouchCount : 0);
}

void Disrupter::Spawn(Managed::AreaCode areaCode) {
    VisitorObject::Spawn(areaCode);
    // A visitor from the pool may still carry the kicks of its last stay; this clears the count
    // and the gauge.
    SetClickCount(0);
    if (!IsServedArea(areaCode, Managed::AreaCode::FlowerShop))
        return;
    Machine().WalkTo(Managed::AreaCode::FlowerShop, Frame::PlacementPosition(Placement::Code::Disrupter_Business),
                     State::Business);
}

void Disrupter::OnInputTap(engine::Vector2) {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    TryKickOut();
}

bool Disrupter::SetClickCount(int count) {
    return _kicks.SetCount(count);
}

bool Disrupter::TryKickOut() {
    if (!_kicks.IsCounting())
        return false;
    PlayEffectSet(FXSET_TOUCH);
    // SetClickCount answers whether kicks still count, the reverse of this method's answer: true
    // there means the visitor stays, so false is returned here.
    if (SetClickCount(_kicks.Count() + 1))
        return false;
    // A walk under way ends as stopped by command, which only logs; the exit below is the next step.
    if (behaviors != nullptr)
        behaviors->StopAllBehaviors();
    // Only a visitor turned out by kicks is reported to the quests; one that leaves because the
    // line is empty never gets here.
    QuestManager::KickOutVisitor(ID());
    Machine().SetState(State::ReadyToExit);
    return true;
}

void Disrupter::MoveToTarget_Enter() {
    Machine().MoveToTarget_Enter(true);
}

void Disrupter::Business_Enter() {
    engine::Log::Info(gameObject().Name() + "::Business_Enter");
    PlayAnimation(ANIM_BUSINESS);
    if (balloon != nullptr)
        balloon->Show();
    if (WaitingLine* line = EntranceLine())
        line->SetInterrupt(true);
    // The handle is kept so that Business_Exit can stop the routine when a kick ends Business
    // between two checks.
    _businessRoutine = StartRoutine(BusinessRoutine());
}

engine::Routine Disrupter::BusinessRoutine() {
    const DisrupterTableUnit* row = TableUnit();
    const double interval = row != nullptr ? static_cast<double>(row->exitCheckInterval) : 0.0;
    while (true) {
        WaitingLine* line = EntranceLine();
        engine::Log::Info(engine::Format("{0}::{1}: LineCount = {2}", gameObject().Name(), "Business_Enter",
                                         line != nullptr ? line->NumHolder() : 0));
        // The wait comes before the check, so the visitor blocks for at least one interval even if
        // nobody is in line. With an interval of 5, two waiting at 5 seconds and none at 10, it
        // leaves at 10.
        engine::WaitForSeconds wait{interval};
        co_await wait;
        // The line is fetched again because the world may have changed during the wait; a missing
        // line counts as an empty one.
        line = EntranceLine();
        if (line == nullptr || line->NumHolder() <= 0) {
            // Leaving Business stops this routine; it ends here.
            Machine().SetState(State::ReadyToExit);
            co_return;
        }
    }
}

// Runs on each way out of Business, by kick or by empty line. A visitor kicked out while still
// walking never entered Business and has nothing to undo here.
void Disrupter::Business_Exit() {
    engine::Log::Info(gameObject().Name() + "::Business_Exit");
    StopRoutine(_businessRoutine);
    if (WaitingLine* line = EntranceLine())
        line->SetInterrupt(false);
    if (balloon != nullptr)
        balloon->Hide();
    StopAnimation(ANIM_BUSINESS);
}
