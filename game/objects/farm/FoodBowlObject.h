#pragma once

#include "game/objects/facility/FacilityObject.h"
#include "game/objects/facility/IReleaseCheckedFacility.h"

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/UI/UIGuage.h"

#include <functional>
#include <string_view>
#include <vector>

struct FoodBowlTableUnit;

// A bowl that calls animals. The player fills an empty bowl by paying its call price; the bowl counts down its call
// waiting time (stored every few seconds) and then calls an animal of its call group to one of its seats inside the
// area's zone. While the animal stays the bowl is busy; when the animal leaves its seat the bowl is empty again.
class FoodBowlObject : public FacilityObject, public IFoodBowl {
public:
    static constexpr std::string_view ClassName = "FoodBowlObject";
    static constexpr std::string_view SPRITE_CATEGORY_EMPTY = "Empty";
    static constexpr std::string_view SPRITE_CATEGORY_FULL = "Full";

    enum class Flow : int { None = 0, Idle = 1, WaitForCall = 2, CallAnimal = 3 };

    // Authored.
    engine::Handle<Vantor::UI::UIGuage> guage;
    int saveTimeInterval = 10;

    bool Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
              bool flip) override;
    void Initialize(float movingSpeed) override;
    void Release() override;
    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;
    void OnInputDrag(engine::Vector2 previousScreenPosition, engine::Vector2 screenPosition) override;

    void SetFlow(Flow flow);
    void NextFlow();
    void EndCallAnimal();
    void StopWaitForCall();

    bool IsEmptyBowl() const override { return _currentFlow == Flow::Idle; }
    Flow CurrentFlow() const { return _currentFlow; }
    int CallAnimalID() const { return _callAnimalID; }
    // Filled, its countdown over, and waiting for one of its seats to lie inside the zone.
    bool IsWaitingForSeat() const { return _currentFlow == Flow::CallAnimal && _waitingForSeat; }
    bool IsCountingDown() const { return _countdown.IsRunning(); }
    // The seats an animal can be called to: those inside the area's zone, in list order.
    std::vector<Seat*> GetCallableSeats() const;

protected:
    void OnUpdateSeat(Seat* seat) override;

private:
    const FoodBowlTableUnit* BowlUnit() const;
    void RunFlow(Flow flow);
    void Idle();
    void WaitForCall();
    void CallAnimal();
    // Calls at once when the bowl waits for a seat and one now lies inside the zone; true when it did.
    bool CallIfASeatIsFree();
    void Fill();
    engine::Routine SetFlowRoutine(Flow flow);
    engine::Routine CountdownRoutine(int max, int remaining);
    void Store(int animalID, int remainingTime);
    void ShowCategory(std::string_view category);
    void HideGauge();

    std::vector<std::function<void()>> _flows;
    Flow _currentFlow = Flow::None;
    engine::RoutineHandle _countdown;
    int _remainingTime = 0;
    int _callAnimalID = 0;
    bool _waitingForSeat = false;
};
