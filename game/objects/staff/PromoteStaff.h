#pragma once

#include "game/objects/staff/StandingStaff.h"

#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Managed/AreaCode.h"

#include <string_view>

// Calls visitors into the flower shop: once its area can take one more visitor it works, calling one visitor every
// second while the shop has room, until its break. Each call of visitors after an advert plays its special
// animation for as many seconds as visitors came.
class PromoteStaff : public StandingStaff {
public:
    static constexpr std::string_view TypeName = "PromoteStaff";

    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::Promote; }

    void OnVisitorCall(Visitor::CallType callType, Managed::AreaCode areaCode, int number);
    bool IsSpecialActionRunning() const { return _specialAction.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void WaitingInWorkTime_Update() override;
    void Work_Enter() override;
    void Work_Exit() override;

private:
    engine::Routine WorkRoutine();
    engine::Routine SpecialAction(int seconds);

    engine::RoutineHandle _workRoutine;
    engine::RoutineHandle _specialAction;
    engine::Subscription _visitorCallSubscription;
};
