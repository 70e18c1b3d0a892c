/*
 * Takes a visitor to the seat it reserved beforehand, keeps it there for a time read from the
 * facility, drops the payment and frees the seat. The first step finds the reservation by the
 * visitor's holder ID; the facility, the seat and a copy of the payment parameter are then shared
 * by the later steps. SetBehaviorParameters has to come before Begin, since the first step looks
 * the facility up by that layout code.
 */
#include "game/objects/behavior/visitor/VisitFacility.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/objects/visitor/VisitorObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <utility>

void VisitFacility::InitializeHandleID() {
    _handleID = HANDLE_ID;
}

void VisitFacility::Initialize() {
    BehaviorHandler::Initialize();
    flows.clear();
    flows.push_back([] {});
    flows.push_back([this] { MoveToTarget(); });
    flows.push_back([this] { Bussiness(); });
    flows.push_back([this] { PayForBusiness(); });
    flows.push_back([this] { Leave(); });
}

void VisitFacility::Begin(TransformObject* owner, EndCallback cbEnd) {
    BehaviorHandler::Begin(owner, std::move(cbEnd));
    _ownerVisitor = dynamic_cast<VisitorObject*>(owner);
    _targetFacility = nullptr;
    _targetSeat = nullptr;
    _afterpaymentParameter.reset();
    _currentFlow = static_cast<std::int32_t>(Flow::None);
    SetFlow(Flow::MoveToTarget);
}

void VisitFacility::Stop() {
    BehaviorHandler::Stop();
    if (TransformObject* owner = BaseOwner())
        owner->StopMove();
    End(CharacterBehavior::Result::StopedByCommand);
}

VisitorObject* VisitFacility::Owner() const {
    return BaseOwner() != nullptr ? _ownerVisitor : nullptr;
}

void VisitFacility::EndInvalid() {
    VisitorObject* owner = Owner();
    // Goes through the facility's seats instead of using _targetSeat, which is null when the
    // reservation was not found. The holder check leaves other visitors' seats alone.
    if (_targetFacility != nullptr && owner != nullptr)
        for (Seat* seat : _targetFacility->seats)
            if (seat != nullptr && !seat->IsEmpty() && seat->IsRightHolder(owner->HolderID()))
                seat->Release();
    End(CharacterBehavior::Result::InvalidTarget);
}

void VisitFacility::MoveToTarget() {
    WorldManager* world = WorldManager::Instance();
    VisitorObject* owner = Owner();
    _targetFacility = world != nullptr ? world->GetFacility(static_cast<int>(_reservedFacilityLayoutCode)) : nullptr;
    _targetSeat =
        _targetFacility != nullptr && owner != nullptr ? _targetFacility->GetReservedSeat(owner->HolderID()) : nullptr;
    // A missing world, facility, owner or reservation all leave _targetSeat null, so this one
    // check also covers the use of owner below.
    if (_targetSeat == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: 예약한 자리가 없음 - {2}", gameObject().Name(), "MoveToTarget",
                                          _reservedFacilityLayoutCode));
        EndInvalid();
        return;
    }
    const engine::Vector2 seatPosition = _targetSeat->Position();
    owner->MoveWithPathFinder(engine::Vector3{seatPosition.x, seatPosition.y, 0.0f}, 0.0f, WhileLive([this] {
                                  _targetSeat->Hold(Owner());
                                  NextFlow();
                              }));
}

void VisitFacility::Bussiness() {
    const Facility::Parameter* parameter = _targetFacility->GetAfterpaymentParameter();
    if (parameter == nullptr) {
        engine::Log::Error(engine::Format(
            "{0}::{1}: 필요 파라미터가 없음 - layout:{2}, parameter:Facility.Parameter.Code.AfterPayment",
            gameObject().Name(), "Bussiness", _reservedFacilityLayoutCode));
        EndInvalid();
        return;
    }
    // Copied, so the payment matches the parameter that set the length of the stay even if the
    // facility's own changes meanwhile.
    _afterpaymentParameter = *parameter;
    CallAfter(static_cast<double>(parameter->value), WhileLive([this] { NextFlow(); }));
}

void VisitFacility::PayForBusiness() {
    VisitorObject* owner = Owner();
    // An item code of None makes the visit free: nothing is dropped and the flow goes on.
    if (_afterpaymentParameter && _afterpaymentParameter->item.code != Managed::Code::None && owner != nullptr)
        owner->DropPaymentItem(Placement::GetDropCodeWithFacilityLayout(_targetFacility->LayoutCode()),
                               _afterpaymentParameter->item);
    // Each visit that gets this far costs the tank one unit of fish life, whether or not a payment
    // was dropped.
    if (_reservedFacilityLayoutCode == FacilityLayout::Code::AQ_FishTank) {
        AppDataManager* data = AppDataManager::Instance();
        if (data != nullptr && data->Storages() != nullptr)
            data->Storages()->World().DecreaseFishLife(1);
    }
    NextFlow();
}

void VisitFacility::Leave() {
    // Released before the flow advances, because this is the last step and the seat should be free
    // when the end is reported.
    _targetSeat->Release();
    NextFlow();
}
