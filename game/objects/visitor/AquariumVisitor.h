#pragma once

#include "game/objects/visitor/VisitorObject.h"
#include "game/objects/visitor/VisitorStateFrame.h"
#include "game/tables/AquariumVisitorTableUnit.h"

#include <cstdint>
#include <memory>
#include <string_view>

// A visitor who comes to look at the fish: the visitor manager calls it at the flower shop while the tank holds
// fish. It reserves a visitor seat at the fish tank, walks there, sits for the tank's after-payment (which takes a
// life from the first stored fish), shows its satisfaction and leaves through the flower shop's exit. Without a free
// seat it goes straight back to its pool, never seen walking. It cannot be touched.
class AquariumVisitor : public VisitorObject {
public:
    static constexpr std::string_view TypeName = "AquariumVisitor";

    enum class State : std::int32_t {
        None = 0,
        MoveToTarget = 1,
        ExitWorld = 2,
        VisitFacility = 3,
    };

    using MovementParameters = VisitorStateFrame<State>::MovementParameters;

    void Awake() override;

    // Any area's entrance will do; the visitor manager calls it at the flower shop.
    void Spawn(Managed::AreaCode areaCode) override;
    // The way out: a walk to the flower shop's exit, then out of the world.
    void ExitWorld();

    State CurrentState() const;
    const AquariumVisitorTableUnit* TableUnit() const;
    // Where the running walk goes and what follows it; empty before the visitor is created.
    MovementParameters MoveParams() const { return _frame ? _frame->movement : MovementParameters{}; }

private:
    using Frame = VisitorStateFrame<State>;

    Frame& Machine();
    void MoveToTarget_Enter();
    void OnEndWalk(std::int32_t resultCode);
    void VisitFacility_Enter();
    // Gives back the tank seat this visitor reserved or holds.
    void ReleaseTankSeat();

    std::unique_ptr<Frame> _frame;
};
