#pragma once

#include "game/objects/facility/FSProduct.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/facility/FacilityObject.h"

#include "engine/core/Handle.h"
#include "engine/fsm/StateMachine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

// One of the flower shop's six sale stands. A flower buyer at one of its visitor seats orders a flower; the stand
// sends the order, with that buyer's callbacks, to the flower workbench. When a florist brings the trimmed flower
// the stand sells it (state Work) for a time from the product and the stand's efficiency, then answers that order's
// buyer and returns to Idle. A flower that arrives while the stand is selling waits its turn.
class FSSaleStand : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "FSSaleStand";
    static constexpr std::string_view ANIM_IDLE = "Idle";
    static constexpr std::string_view ANIM_WORK = "Work";

    enum class State : std::int32_t {
        None = 0,
        Idle = 1,
        Work = 2,
    };

    using BeginWorkCallback = FWWorkbench::BeginWorkCallback;
    using FinishCallback = FWWorkbench::FinishCallback;

    FSSaleStand();
    ~FSSaleStand() override;

    void Awake() override;
    void Initialize(float movingSpeed) override;

    // Queues the flower at the workbench with the buyer's callbacks; a flower the player has no record of, or no
    // workbench to make it, fails at once with cbFinish(false).
    void OrderFlowers(int productID, BeginWorkCallback cbBeginWork, FinishCallback cbFinish);
    // The florist's report for one of this stand's orders: a trimmed flower is sold (at once when the stand is idle,
    // else after the flowers before it); a failure tells that order's buyer at once.
    void OnFinishedFlowerTrimming(const FWWorkbench::Order& order, bool isSuccess, FSProduct* flowerProduct);

    void SetState(State state);
    State CurrentState() const;
    // The flowers that arrived and wait for the stand to be free.
    int WaitingFlowerCount() const { return static_cast<int>(_waitingFlowers.size()); }
    // The flower on sale now; none unless working.
    FSProduct* FlowerProduct() const { return _flowerProduct.Get(); }
    // Seconds the stand takes to sell the flower on sale.
    float SaleTime() const;

private:
    struct Arrival {
        FWWorkbench::Order order;
        engine::Handle<FSProduct> product;
    };

    void None_Enter() {}
    void Idle_Enter();
    void Work_Enter();
    void Work_Exit();
    engine::Routine SaleRoutine(float seconds);
    void StopSale();

    std::unique_ptr<engine::StateMachine<State>> _fsm;
    // The order being sold and its flower.
    FWWorkbench::Order _order;
    engine::Handle<FSProduct> _flowerProduct;
    std::deque<Arrival> _waitingFlowers;
    engine::RoutineHandle _saleRoutine;
};
