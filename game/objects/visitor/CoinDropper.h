#pragma once

#include "game/objects/visitor/VisitorObject.h"
#include "game/objects/visitor/VisitorStateFrame.h"
#include "game/tables/CoinDropperTableUnit.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Vantor::UI {
class UIGuage;
}

// A friendly visitor who wanders from placement to placement, across areas, and drops a payment of coins at every
// tap until it has been tapped `exitTouchCount` times; it leaves `exitTime` seconds after it first starts wandering
// in any case. No security guard turns it out.
class CoinDropper : public VisitorObject {
public:
    static constexpr std::string_view TypeName = "CoinDropper";
    static constexpr std::string_view FXSET_TOUCH = "FxTouch";

    enum class State : std::int32_t {
        None = 0,
        MoveAround = 1,
        MoveToTarget = 2,
        // Never entered: the drop animation plays beside the walk.
        Business = 3,
        ReadyToExit = 4,
        ExitWorld = 5,
    };

    // Authored: the gauge of taps counted over the head, and the placements it wanders between.
    engine::Handle<Vantor::UI::UIGuage> guage;
    std::vector<Placement::Code> moveAroundPlacements;

    void Awake() override;

    using VisitorObject::Initialize;
    // The base, then an empty gauge of `exitTouchCount`.
    void Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType callType) override;
    void Spawn(Managed::AreaCode areaCode) override;

    bool IsTouchableState() const override { return _isTouchable; }
    void OnInputTap(engine::Vector2 screenPosition) override;

    // One counted tap: the effect, a payment of `dropAmount` towards the nearest drop point, the drop animation, and
    // the way out after the last one. Nothing once taps are no longer counted.
    void TryKickOut();
    // The count and its gauge; taps stay counted while the count is below `exitTouchCount`. Answers that.
    bool SetTouchCount(int count);

    State CurrentState() const;
    const CoinDropperTableUnit* TableUnit() const;
    int TouchCount() const { return _touchCount; }
    bool IsExitCountdownRunning() const { return _exitCountdown.IsRunning(); }

private:
    using Frame = VisitorStateFrame<State>;

    Frame& Machine();
    void MoveAround_Enter();
    void ReadyToExit_Enter();
    void OnExitTime();

    std::unique_ptr<Frame> _frame;
    int _touchCount = 0;
    bool _isTouchable = false;
    engine::RoutineHandle _exitCountdown;
};
