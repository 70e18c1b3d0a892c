#pragma once

#include "game/objects/staff/StandingStaff.h"

#include "engine/routine/RoutineHandle.h"

#include <string_view>

// Takes the flower buyers' orders at its counter: while it is at work, flower buyers skip their order wait. It works
// from the start of its work time until its break.
class OrderProcessingStaff : public StandingStaff {
public:
    static constexpr std::string_view TypeName = "OrderProcessingStaff";

    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::ProcessOrder; }

protected:
    void WaitingInWorkTime_Enter() override;
    void Work_Enter() override;
    void Work_Exit() override;

private:
    engine::Routine WorkUntilBreak();

    engine::RoutineHandle _workRoutine;
};
