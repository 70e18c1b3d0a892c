#pragma once

#include "game/objects/behavior/BehaviorHandler.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string_view>

class FacilityObject;
class FlowerShop;
class FSSaleStand;
class Seat;
class VisitorBalloon;
class VisitorObject;

// A flower buyer's whole purchase: it walks to the flower shop's entrance line, queues, takes a free visitor seat at
// a sale stand, shows its order, has the flower made, pays in coins dropped at the stand and may order once more,
// then leaves the stand. Ends with Success, Disrupter (the line is blocked), Dirty (too much garbage on the field)
// or NoFlower (the stand could not make the flower), always with its Results.
class BuyFlowers : public BehaviorHandler {
public:
    static constexpr std::string_view TypeName = "BuyFlowers";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::BuyFlower);

    enum class Flow : std::int32_t {
        None = 0,
        GoToFlowerShop = 1,
        WaitForEntranceFlowerShop = 2,
        GoToFlowerSaleStand = 3,
        ShowFlowers = 4,
        OrderFlowers = 5,
        PayForFlowers = 6,
        LeaveSaleStand = 7,
    };

    struct Results {
        // The stand whose seat the buyer took; None until it takes one.
        FacilityLayout::Code saleStandLayoutCode = FacilityLayout::Code::None;
    };

    void SetBehaviorParameters(int productID, float orderTime, int reorderProbability);

    void InitializeHandleID() override;
    void Initialize() override;
    void Begin(TransformObject* owner, EndCallback cbEnd) override;
    void Stop() override;

    // While the buyer shows its order and waits to be served; the buyer can be tapped only then.
    bool IsOnShowingFlowers() const;
    // Serves the order now (the order wait ended or the player tapped the buyer).
    void FinishShowingFlowers();
    void ReleaseFromSaleStand();

    VisitorObject* Owner() const;
    Flow CurrentStep() const { return CurrentFlow<Flow>(); }
    const Results& GetResults() const { return _results; }
    int ReorderCount() const { return _reorderCount; }
    Seat* TargetSeat() const { return _targetSeat; }

protected:
    std::any SuccessParams() const override { return _results; }

private:
    void GoToFlowerShop();
    void WaitForEntranceFlowerShop();
    void GoToFlowerSaleStand();
    void ShowFlowers();
    void OrderFlowers();
    void PayForFlowers();
    void LeaveSaleStand();

    // Walks straight to the place in the line, then checks whether the buyer is at its head.
    void MoveToLinePlace(engine::Vector2 place);
    void OnArriveInLine();
    void OnUpdateLine();
    void OnUpdateAvailableSaleStand(FacilityObject* facility, Seat* seat);
    void TakeSeat(FSSaleStand* stand, Seat* seat);
    // Leaves the blocked line and ends with Disrupter.
    void GiveUpOnBlockedLine();
    void EndWith(CharacterBehavior::Result result);
    // Answers whether the run that was live when it was made is still live: for callbacks that take arguments.
    std::function<bool()> LiveCheck();
    VisitorBalloon* Balloon() const;
    // An order-processing staff member in the world and not on a break serves the order at once.
    static bool IsOrderStaffAtWork();

    int _productID = 0;
    float _orderTime = 0.0f;
    int _reorderProbability = 0;
    int _reorderCount = 0;
    Results _results;
    FlowerShop* _targetArea = nullptr;
    FSSaleStand* _targetFacility = nullptr;
    Seat* _targetSeat = nullptr;
    // The buyer shows its order and waits to be served: a tap or the end of the wait serves it once.
    bool _isShowing = false;
    engine::RoutineHandle _pendingWait;
    engine::Subscription _lineSubscription;
    engine::Subscription _standSubscription;
    VisitorObject* _ownerVisitor = nullptr;
};
