#pragma once

#include "game/objects/behavior/BehaviorHandler.h"
#include "game/tables/defines/FacilityLayout.h"

#include "vantor/Domain/Facility.h"

#include <cstdint>
#include <optional>
#include <string_view>

class FacilityObject;
class Seat;
class VisitorObject;

// A visit to one facility whose visitor seat the visitor reserved beforehand: it walks to the seat, holds it for the
// facility's after-payment time, pays the after-payment and leaves the seat. Ends with Success or InvalidTarget,
// always without parameters. A visit that ends with InvalidTarget leaves no seat taken behind it.
class VisitFacility : public BehaviorHandler {
public:
    static constexpr std::string_view TypeName = "VisitFacility";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::VisitFacility);

    enum class Flow : std::int32_t {
        None = 0,
        MoveToTarget = 1,
        Bussiness = 2,
        PayForBusiness = 3,
        Leave = 4,
    };

    void SetBehaviorParameters(FacilityLayout::Code reservedFacilityLayoutCode) {
        _reservedFacilityLayoutCode = reservedFacilityLayoutCode;
    }

    void InitializeHandleID() override;
    void Initialize() override;
    void Begin(TransformObject* owner, EndCallback cbEnd) override;
    void Stop() override;

    VisitorObject* Owner() const;
    Flow CurrentStep() const { return CurrentFlow<Flow>(); }
    Seat* TargetSeat() const { return _targetSeat; }

private:
    void MoveToTarget();
    void Bussiness();
    void PayForBusiness();
    void Leave();
    // Gives back every seat of the facility that this visitor reserved or holds, then ends with InvalidTarget.
    void EndInvalid();

    FacilityLayout::Code _reservedFacilityLayoutCode = FacilityLayout::Code::None;
    FacilityObject* _targetFacility = nullptr;
    Seat* _targetSeat = nullptr;
    std::optional<Facility::Parameter> _afterpaymentParameter;
    VisitorObject* _ownerVisitor = nullptr;
};
