/*
 * Passes flower orders to the workbench and sells the trimmed flowers one at a time. A finished
 * order comes back through Order::Finish and joins _waitingFlowers; entering Work moves the front
 * arrival into _order and _flowerProduct and starts a timed routine. When the time is up the state
 * changes to Idle: Work_Exit ends the flower and answers the buyer, and Idle_Enter goes back to
 * Work if another flower waits.
 */
#include "game/objects/facility/FSSaleStand.h"

#include "game/data/AppDataManager.h"
#include "game/objects/facility/FSProduct.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/ParameterCalculator.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Animation/AnimationStateController.h"

#include <string>
#include <utility>

namespace {

// Tells a buyer that its order ended; the callback is taken first so a buyer that orders again from inside it
// starts afresh.
void Answer(FWWorkbench::FinishCallback cbFinish, bool isSuccess) {
    if (cbFinish)
        cbFinish(isSuccess);
}

} // namespace

FSSaleStand* FWWorkbench::Order::From() const {
    return from.Get();
}

void FWWorkbench::Order::Finish(bool isSuccess, FSProduct* flowerProduct) const {
    if (FSSaleStand* stand = from.Get()) {
        stand->OnFinishedFlowerTrimming(*this, isSuccess, flowerProduct);
        return;
    }
    // With no stand there is no sale, so the flower is ended and the buyer hears false even though
    // the trimming succeeded.
    if (isSuccess && flowerProduct)
        flowerProduct->End();
    Answer(cbFinish, false);
}

FSSaleStand::FSSaleStand() = default;
FSSaleStand::~FSSaleStand() = default;

void FSSaleStand::Awake() {
    FacilityObject::Awake();
    // Until this exists SetState does nothing and CurrentState gives None.
    _fsm = std::make_unique<engine::StateMachine<State>>(*this);
    _fsm->Enter(State::None, [this] { None_Enter(); })
        .Enter(State::Idle, [this] { Idle_Enter(); })
        .Enter(State::Work, [this] { Work_Enter(); })
        .Exit(State::Work, [this] { Work_Exit(); });
    _fsm->Initialize(State::None);
}

void FSSaleStand::Initialize(float movingSpeed) {
    FacilityObject::Initialize(movingSpeed);
    // Only the first step out of None is made here, so initializing again does not interrupt a
    // sale.
    if (CurrentState() == State::None)
        SetState(State::Idle);
}

void FSSaleStand::SetState(State state) {
    if (_fsm)
        _fsm->ChangeState(state);
}

FSSaleStand::State FSSaleStand::CurrentState() const {
    return _fsm ? _fsm->Current() : State::None;
}

void FSSaleStand::OrderFlowers(int productID, BeginWorkCallback cbBeginWork, FinishCallback cbFinish) {
    AppDataManager* app = AppDataManager::Instance();
    if (!app || !app->Storages() || !app->Storages()->AreaProduct().GetItem(productID)) {
        Answer(std::move(cbFinish), false);
        return;
    }
    WorldManager* world = WorldManager::Instance();
    auto* workbench = dynamic_cast<FWWorkbench*>(
        world ? world->GetFacility(static_cast<int>(FacilityLayout::Code::FW_Workbench)) : nullptr);
    if (!workbench) {
        // Nothing could ever make the flower: the buyer hears at once instead of waiting for good.
        engine::Log::Error(engine::Format("{0}::{1}: No workbench for the order. productID={2}", ClassName,
                                          "OrderFlowers", productID));
        Answer(std::move(cbFinish), false);
        return;
    }
    workbench->TrimFlowers(FWWorkbench::Order{this, productID, std::move(cbBeginWork), std::move(cbFinish)});
}

void FSSaleStand::OnFinishedFlowerTrimming(const FWWorkbench::Order& order, bool isSuccess, FSProduct* flowerProduct) {
    if (!isSuccess || !flowerProduct) {
        Answer(order.cbFinish, false);
        return;
    }
    // Queued even when the stand is idle, because Work_Enter takes its flower from this queue.
    _waitingFlowers.push_back(Arrival{order, flowerProduct});
    // During a sale the arrival just waits; Idle_Enter finds it once the sale is over.
    if (CurrentState() != State::Work)
        SetState(State::Work);
}

float FSSaleStand::SaleTime() const {
    FSProduct* product = _flowerProduct.Get();
    // Without a flower on sale, or without that parameter on its grade, the required time is 0.
    const float requiredTime = product ? product->GetParameterValue(AreaProduct::Parameter::Code::RequiredTime) : 0.0f;
    CumulativeParameters* parameters = CumulativeParameters::Instance();
    const std::int64_t efficiency =
        parameters ? parameters->GetFSSaleStand_TimeEfficiency(static_cast<int>(LayoutCode())) : 0;
    return ParameterCalculator::GetFSSaleStandTime(requiredTime, efficiency);
}

void FSSaleStand::Idle_Enter() {
    if (animStateController)
        animStateController->Play(std::string(ANIM_IDLE));
    // The next flower that arrived during the last sale is sold now.
    if (!_waitingFlowers.empty())
        SetState(State::Work);
}

void FSSaleStand::Work_Enter() {
    // A flower whose object is gone by now cannot be sold; its buyer hears so and the next one is taken.
    while (!_waitingFlowers.empty() && !_waitingFlowers.front().product) {
        Answer(_waitingFlowers.front().order.cbFinish, false);
        _waitingFlowers.pop_front();
    }
    if (_waitingFlowers.empty()) {
        // The last exit from Work emptied _order, so leaving again from here answers nobody.
        SetState(State::Idle);
        return;
    }
    Arrival arrival = std::move(_waitingFlowers.front());
    _waitingFlowers.pop_front();
    // Kept in members because SaleTime reads the flower during the sale and Work_Exit needs both
    // to finish it.
    _order = std::move(arrival.order);
    _flowerProduct = arrival.product;

    if (animStateController)
        animStateController->Play(std::string(ANIM_WORK));
    if (_order.cbBeginWork)
        _order.cbBeginWork();
    // Keeps at most one sale timer running.
    StopSale();
    // SaleTime reads _flowerProduct, so this has to come after the flower is set.
    _saleRoutine = StartRoutine(SaleRoutine(SaleTime()));
}

engine::Routine FSSaleStand::SaleRoutine(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The handle is dropped before the state change, since Work_Exit calls StopSale and would
    // otherwise stop this routine while it is still running.
    _saleRoutine = {};
    SetState(State::Idle);
}

void FSSaleStand::StopSale() {
    _saleRoutine.Stop();
    _saleRoutine = {};
}

void FSSaleStand::Work_Exit() {
    StopSale();
    if (FSProduct* product = _flowerProduct.Get())
        product->End();
    _flowerProduct.Reset();
    // The callback is taken out and the order emptied before the answer, so a buyer who orders
    // again from inside it does not have the new order wiped.
    FWWorkbench::FinishCallback cbFinish = std::move(_order.cbFinish);
    _order = FWWorkbench::Order{};
    // Leaving Work is what tells the buyer that the sale is done.
    Answer(std::move(cbFinish), true);
    if (animStateController)
        animStateController->Stop(std::string(ANIM_WORK));
}
