#pragma once

#include "game/objects/IBadVisitor.h"
#include "game/objects/visitor/KickOutCounter.h"
#include "game/objects/visitor/VisitorObject.h"
#include "game/objects/visitor/VisitorStateFrame.h"
#include "game/tables/DisrupterTableUnit.h"

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Vantor::UI {
class UIGuage;
}
class WaitingLine;

// A visitor who stands at its spot in the flower shop and blocks the entrance line, so buyers who reach its head give
// up. It looks at the line every few seconds and leaves once nobody waits; taps and a security guard's pushes turn
// it out sooner, the last one counted also as a kick for the quests.
class Disrupter : public VisitorObject, public IBadVisitor {
public:
    static constexpr std::string_view TypeName = "Disrupter";
    static constexpr std::string_view FXSET_TOUCH = "FxTouch";

    enum class State : std::int32_t {
        None = 0,
        MoveToTarget = 1,
        Business = 2,
        ReadyToExit = 3,
        ExitWorld = 4,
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

    bool IsOnActiveState() const override { return CurrentState() == State::Business; }
    engine::Vector2 Position() const override { return VisitorObject::Position(); }
    bool TryKickOut() override;

    // The count so far, on the gauge as well; answers whether taps still count.
    bool SetClickCount(int count);

    State CurrentState() const;
    const DisrupterTableUnit* TableUnit() const;
    int TouchCount() const { return _kicks.Count(); }
    const MovementParameters& MoveParams() const;

private:
    using Frame = VisitorStateFrame<State>;

    Frame& Machine();
    static WaitingLine* EntranceLine();

    void MoveToTarget_Enter();
    void Business_Enter();
    void Business_Exit();
    engine::Routine BusinessRoutine();

    std::unique_ptr<Frame> _frame;
    KickOutCounter _kicks;
    engine::RoutineHandle _businessRoutine;
};
