#include "game/objects/facility/FacilityObject.h"

#include "game/data/AppDataManager.h"
#include "game/tables/defines/FacilityLayoutCodeName.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

void FacilityObject::OnEnable() {
    _seatSubscriptions.clear();
    for (Seat* seat : seats)
        if (seat)
            _seatSubscriptions.emplace_back(seat->OnUpdateSeat, [this](Seat* s) { OnUpdateSeat(s); });
}

void FacilityObject::OnDisable() {
    _seatSubscriptions.clear();
}

engine::Vector2 FacilityObject::Position() const {
    const engine::Vector3 p = transform().Position();
    return {p.x, p.y};
}

bool FacilityObject::Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
                          bool flip) {
    AppDataManager* app = AppDataManager::Instance();
    _tbUnit = app && app->Tables() ? app->Tables()->Facility().GetUnit(facilityID) : nullptr;
    if (!_tbUnit) {
        engine::Log::Warning(engine::Format("{0}::{1}: 설비 테이블이 없음. layoutCode={2} facilityID={3}", ClassName,
                                            "Load", FacilityLayout::CodeName(tbLayoutUnit.layoutCode), facilityID));
        return false;
    }
    _isPositionable = tbLayoutUnit.positionable;
    _flipX = _isPositionable && flip;
    for (Seat* seat : seats)
        if (seat)
            OnUpdateSeat(seat);
    if (_isPositionable) {
        const engine::Vector3 current = transform().Position();
        transform().SetPosition({position.x, position.y, current.z});
    }
    return true;
}

void FacilityObject::Release() {
    _tbUnit.reset();
}

void FacilityObject::Initialize(float /*movingSpeed*/) {}

const Facility::Parameter* FacilityObject::GetParameter(Facility::Parameter::Code code) const {
    return _tbUnit ? _tbUnit->GetParameter(code) : nullptr;
}

const Facility::Parameter* FacilityObject::GetAfterpaymentParameter() const {
    return GetParameter(Facility::Parameter::Code::Afterpayment);
}

std::vector<Seat*> FacilityObject::GetSeats(Seat::OwnerType ownerType) const {
    std::vector<Seat*> found;
    if (!IsValid())
        return found;
    for (Seat* seat : seats)
        if (seat && seat->IsRightSeat(ownerType))
            found.push_back(seat);
    return found;
}

Seat* FacilityObject::GetEmptySeat(Seat::OwnerType ownerType) const {
    if (!IsValid())
        return nullptr;
    for (Seat* seat : seats)
        if (seat && seat->IsRightSeat(ownerType) && seat->IsEmpty())
            return seat;
    return nullptr;
}

void FacilityObject::OnUpdateSeat(Seat* seat) {
    if (seat->IsEmpty())
        OnUpdateEmptySeat.Invoke(this, seat);
}
