#include "game/objects/visitor/Thief.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/defines/Placement.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/UI/UIGuage.h"

#include <utility>

void Thief::Awake() {
    VisitorObject::Awake();
    Machine();
}

Thief::Frame& Thief::Machine() {
    if (_frame)
        return *_frame;
    _frame = std::make_unique<Frame>(*this, State::MoveToTarget, State::ExitWorld);
    engine::StateMachine<State>& fsm = _frame->Machine();
    fsm.Enter(State::MoveToTarget, [this] { MoveToTarget_Enter(); });
    fsm.Enter(State::FindTarget, [this] { FindTarget_Enter(); });
    fsm.Enter(State::Business, [this] { Business_Enter(); });
    fsm.Exit(State::Business, [this] { Business_Exit(); });
    fsm.Enter(State::ReadyToExit, [this] { _frame->ReadyToExit_Enter(); });
    fsm.Enter(State::ExitWorld, [this] { _frame->ExitWorld_Enter(); });
    _frame->Start();
    return *_frame;
}

Thief::State Thief::CurrentState() const {
    return _frame ? _frame->CurrentState() : State::None;
}

const Thief::MovementParameters& Thief::MoveParams() const {
    static const MovementParameters none;
    return _frame ? _frame->movement : none;
}

const ThiefTableUnit* Thief::TableUnit() const {
    return dynamic_cast<const ThiefTableUnit*>(_tbUnit.get());
}

bool Thief::IsOnActiveState() const {
    const State state = CurrentState();
    return state == State::FindTarget || state == State::Business;
}

void Thief::Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType callType) {
    VisitorObject::Initialize(std::move(tbUnit), callType);
    const auto* row = TableUnit();
    _kicks.Initialize(guage.Get(), row != nullptr ? row->exitTouchCount : 0);
}

void Thief::Spawn(Managed::AreaCode areaCode) {
    VisitorObject::Spawn(areaCode);
    _stolenAmount = 0;
    _targetInstanceID = 0;
    SetTouchCount(0);
    if (!IsServedArea(areaCode, Managed::AreaCode::FlowerShop))
        return;
    Machine().WalkTo(Managed::AreaCode::FlowerShop, Frame::PlacementPosition(Placement::Code::Disrupter_Business),
                     State::FindTarget);
}

void Thief::OnInputTap(engine::Vector2) {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    TryKickOut();
}

bool Thief::SetTouchCount(int count) {
    return _kicks.SetCount(count);
}

bool Thief::TryKickOut() {
    if (!_kicks.IsCounting())
        return false;
    PlayEffectSet(FXSET_TOUCH);
    if (SetTouchCount(_kicks.Count() + 1))
        return false;
    // A walk under way ends as stopped by command, which only logs; the exit below is the next step.
    if (behaviors != nullptr)
        behaviors->StopAllBehaviors();
    const ThiefTableUnit* row = TableUnit();
    // Single precision, truncated toward zero, as every scaled drop is.
    const float dropScale = row != nullptr ? row->dropScale : 0.0f;
    const auto dropAmount = static_cast<std::int64_t>(dropScale * static_cast<float>(_stolenAmount));
    std::int64_t dropped = 0;
    if (dropAmount > 0 && row != nullptr) {
        DropPaymentItemAtClosestDropPoint(Managed::Item{row->targetItem.code, row->targetItem.id, dropAmount});
        dropped = dropAmount;
    }
    engine::Log::Warning(engine::Format("{0}::{1}: _stolenAmount={2}, dropAmount={3}", gameObject().Name(),
                                        "TryKickOut", _stolenAmount, dropped));
    QuestManager::KickOutVisitor(ID());
    Machine().SetState(State::ReadyToExit);
    return true;
}

void Thief::MoveToTarget_Enter() {
    Machine().MoveToTarget_Enter(true);
}

void Thief::FindTarget_Enter() {
    engine::Log::Info(gameObject().Name() + "::FindTarget_Enter");
    const ThiefTableUnit* row = TableUnit();
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    WorldManager* world = WorldManager::Instance();
    if (row != nullptr && spawner != nullptr && world != nullptr) {
        for (DropItemObject* payment :
             spawner->GetSameKindDropItems(DropItem::Kind::Payment, row->targetItem.code, row->targetItem.id)) {
            // Only a payment that has settled on the field can be taken.
            if (!payment->IsTouchableState())
                continue;
            const engine::Vector2 at = payment->Position();
            // A payment outside every area cannot be walked to; the thief looks at the next one.
            Area* area = world->GetArea(at.x, at.y);
            if (area == nullptr)
                continue;
            _targetInstanceID = payment->InstanceID();
            Machine().WalkTo(area->AreaCode(), at, State::Business);
            return;
        }
    }
    Machine().SetState(State::ReadyToExit);
}

void Thief::Business_Enter() {
    _businessRoutine = StartRoutine(BusinessRoutine());
}

engine::Routine Thief::BusinessRoutine() {
    DropItemManager* drops = DropItemManager::Instance();
    DropItemObject* payment =
        drops != nullptr ? drops->GetDropItem(DropItem::Kind::Payment, _targetInstanceID) : nullptr;
    // Picked up by the player on the way here: the thief looks for the next one. Leaving Business stops this
    // routine, so it ends at once after each change.
    if (payment == nullptr || !payment->IsTouchableState()) {
        Machine().SetState(State::FindTarget);
        co_return;
    }
    // A pooled payment picked up during the theft may come back as another drop under the same instance id: only
    // the very drop the thief went for, by its stored record, is taken.
    const int storageID = payment->StorageID();
    PlayAnimation(ANIM_BUSINESS);
    const ThiefTableUnit* row = TableUnit();
    engine::WaitForSeconds work{row != nullptr ? static_cast<double>(row->workTime) : 0.0};
    co_await work;
    drops = DropItemManager::Instance();
    payment = drops != nullptr ? drops->GetDropItem(DropItem::Kind::Payment, _targetInstanceID) : nullptr;
    if (payment != nullptr && payment->IsAlive() && payment->StorageID() == storageID) {
        _stolenAmount += payment->ManagedItem().amount;
        payment->Release(true);
    }
    Machine().SetState(State::FindTarget);
}

void Thief::Business_Exit() {
    StopRoutine(_businessRoutine);
    StopAnimation(ANIM_BUSINESS);
}
