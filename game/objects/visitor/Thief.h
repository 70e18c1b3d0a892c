#pragma once

#include "game/objects/IBadVisitor.h"
#include "game/objects/visitor/KickOutCounter.h"
#include "game/objects/visitor/VisitorObject.h"
#include "game/objects/visitor/VisitorStateFrame.h"
#include "game/tables/ThiefTableUnit.h"

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Vantor::UI {
class UIGuage;
}

// A visitor who walks into the flower shop and then from payment to payment on the field, taking every settled
// payment of its one currency without anybody gaining it, and leaves when none is left. Turned out by taps or a
// security guard's pushes, it drops a share of what it took; leaving on its own, it keeps all of it.
class Thief : public VisitorObject, public IBadVisitor {
public:
    static constexpr std::string_view TypeName = "Thief";
    static constexpr std::string_view FXSET_TOUCH = "FxTouch";

    enum class State : std::int32_t {
        None = 0,
        MoveToTarget = 1,
        FindTarget = 2,
        Business = 3,
        ReadyToExit = 4,
        ExitWorld = 5,
    };

    using MovementParameters = VisitorStateFrame<State>::MovementParameters;

    // Authored: the kicks counted so far of those that turn it out.
    engine::Handle<Vantor::UI::UIGuage> guage;

    void Awake() override;

    using VisitorObject::Initialize;
    void Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType callType) override;
    void Spawn(Managed::AreaCode areaCode) override;

    // Taps count from the spawn until the last kick, whatever the visitor is doing.
    bool IsTouchableState() const override { return _kicks.IsCounting(); }
    void OnInputPressed(engine::Vector2) override {}
    void OnInputDrag(engine::Vector2, engine::Vector2) override {}
    void OnInputTap(engine::Vector2 screenPosition) override;

    bool IsOnActiveState() const override;
    engine::Vector2 Position() const override { return VisitorObject::Position(); }
    bool TryKickOut() override;

    // The count so far, on the gauge as well; answers whether taps still count.
    bool SetTouchCount(int count);

    State CurrentState() const;
    const ThiefTableUnit* TableUnit() const;
    int TouchCount() const { return _kicks.Count(); }
    std::int64_t StolenAmount() const { return _stolenAmount; }
    int TargetInstanceID() const { return _targetInstanceID; }
    const MovementParameters& MoveParams() const;

private:
    using Frame = VisitorStateFrame<State>;

    Frame& Machine();

    void MoveToTarget_Enter();
    void FindTarget_Enter();
    void Business_Enter();
    void Business_Exit();
    engine::Routine BusinessRoutine();

    std::unique_ptr<Frame> _frame;
    KickOutCounter _kicks;
    std::int64_t _stolenAmount = 0;
    engine::RoutineHandle _businessRoutine;
    int _targetInstanceID = 0;
};
