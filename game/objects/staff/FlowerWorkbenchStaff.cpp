/*
 * Turns orders from the workbench into trimmed flowers. Spawn places the member at its seat; while
 * waiting in work time it polls the workbench, and an order takes it to Work, where a flower
 * product is spawned, trimmed and flown to the sale stand. The order is reported back in Work_Exit
 * alone, so the paths through OnTrimmed only have to leave the Work state.
 */
#include "game/objects/staff/FlowerWorkbenchStaff.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/facility/FSProduct.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/ParameterCalculator.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

void FlowerWorkbenchStaff::Spawn() {
    WorldManager* world = WorldManager::Instance();
    _workbench =
        world != nullptr
            ? dynamic_cast<FWWorkbench*>(world->GetFacility(static_cast<int>(FacilityLayout::Code::FW_Workbench)))
            : nullptr;
    _staffSeat = _workbench != nullptr ? _workbench->GetStaffSeat(StaffCode()) : nullptr;
    if (_staffSeat == nullptr || _staffSeat->staff == nullptr) {
        // Without its workbench and seat the florist cannot work; it keeps the point where it was begun.
        engine::Log::Error(engine::Format("{0}::{1}: 작업대 자리가 없음. staffCode={2}", Name(), "Spawn", StaffCode()));
        SetState(State::Idle);
        return;
    }
    const engine::Vector2 position = _staffSeat->staff->Position();
    PlaceAt(position);
    PlayEffect(FXSET_SPAWN, position);
    _staffSeat->staff->Hold(this);
    FlipX(false);
    StartCycle();
    SetState(State::Idle);
}

float FlowerWorkbenchStaff::GetTrimmingTime(float requiredTime) const {
    return ParameterCalculator::GetFWWorkbenchTime(
        requiredTime, GetParameterValue(Staff::Parameter::Code::FW_Workbench_TimeEfficiency));
}

void FlowerWorkbenchStaff::WaitingInWorkTime_Update() {
    if (!IsWorkable()) {
        SetState(State::Idle);
        return;
    }
    if (_workbench == nullptr)
        return;
    auto [found, order] = _workbench->GetOrder();
    if (!found)
        return;
    // Stored before the state changes, because Work_Enter reads the product ID from _order and
    // Work_Exit finishes nothing unless _hasOrder is set.
    _order = std::move(order);
    _hasOrder = true;
    SetState(State::Work);
}

void FlowerWorkbenchStaff::Work_Enter() {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    // Without a flower point at the seat, the flower appears where the member stands.
    const engine::Vector2 at =
        _staffSeat != nullptr && _staffSeat->flower != nullptr ? _staffSeat->flower->Position() : Point();
    _flowerProduct = spawner != nullptr ? spawner->SpawnFSProduct(_order.productID, {at.x, at.y, 0.0f}) : nullptr;
    BehaviorHandler* trim =
        behaviors != nullptr && _flowerProduct != nullptr ? behaviors->GetBehavior(WorkBehaviorType()) : nullptr;
    if (trim == nullptr) {
        // A missing spawner, product or behaviour still goes through OnTrimmed, so the member
        // leaves Work and the order is finished as unsuccessful.
        OnTrimmed(CharacterBehavior::Result::InvalidTarget);
        return;
    }
    trim->Begin(this, [this](int resultCode, const std::any&) {
        OnTrimmed(static_cast<CharacterBehavior::Result>(resultCode));
    });
}

void FlowerWorkbenchStaff::OnTrimmed(CharacterBehavior::Result result) {
    _workResult = result;
    FSSaleStand* stand = _order.From();
    const std::vector<Seat*> seats = stand != nullptr ? stand->GetSeats(Seat::OwnerType::Flower) : std::vector<Seat*>{};
    if (_flowerProduct == nullptr || seats.empty()) {
        // Nothing to fly: the order ends here.
        SetState(State::Idle);
        return;
    }
    // Idle waits for the flight's callback, so the order stays open while the flower is in the
    // air. A flower whose trimming failed is flown as well; only the stored result differs.
    _flowerProduct->FlyToTarget(seats.front()->Position(), [this] { SetState(State::Idle); });
}

void FlowerWorkbenchStaff::Work_Exit() {
    if (!_hasOrder)
        return;
    // The fields are emptied before Finish runs, so a repeated exit returns early and nothing
    // Finish sets off meets the old order here.
    _hasOrder = false;
    FWWorkbench::Order order = std::move(_order);
    _order = {};
    FSProduct* flower = _flowerProduct;
    _flowerProduct = nullptr;
    // The flower is null if none could be spawned; the result is then InvalidTarget, so Finish
    // gets false with it.
    order.Finish(_workResult == CharacterBehavior::Result::Success, flower);
}
