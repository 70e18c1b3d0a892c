#pragma once

#include "game/objects/environment/Seat.h"
#include "game/tables/FacilityLayoutTableUnit.h"
#include "game/tables/FacilityTableUnit.h"

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/events/Event.h"
#include "vantor/Domain/Facility.h"

#include <memory>
#include <string_view>
#include <vector>

// A facility standing in its layout slot: which row is loaded into it, where it stands, its seats and the event of
// a seat becoming free. Its look, touch handling and move mode come with the facility kinds.
class FacilityObject : public engine::Component {
public:
    static constexpr std::string_view ClassName = "FacilityObject";

    using UpdateEmptySeatEvent = engine::Event<FacilityObject*, Seat*>;

    // Authored: the places at the facility, in search order.
    std::vector<Seat*> seats;

    UpdateEmptySeatEvent OnUpdateEmptySeat;

    void OnEnable() override;
    void OnDisable() override;

    bool IsValid() const { return _tbUnit != nullptr; }
    Facility::Kind Kind() const { return _tbUnit ? _tbUnit->kind : Facility::Kind::None; }
    FacilityLayout::Code LayoutCode() const {
        return _tbUnit ? _tbUnit->facilityLayoutCode : FacilityLayout::Code::None;
    }
    const std::shared_ptr<FacilityTableUnit>& TableUnit() const { return _tbUnit; }
    bool IsPositionable() const { return _isPositionable; }
    bool IsFlipped() const { return _flipX; }
    engine::Vector2 Position() const;

    // Loads the facility row of `facilityID` into the object; false, with a warning, when the table has none. A
    // movable slot puts the facility at `position` and takes the stored flip.
    virtual bool Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position, bool flip);
    virtual void Release();
    virtual void Initialize(float movingSpeed);

    const Facility::Parameter* GetParameter(Facility::Parameter::Code code) const;
    virtual const Facility::Parameter* GetAfterpaymentParameter() const;

    std::vector<Seat*> GetSeats(Seat::OwnerType ownerType) const;
    Seat* GetEmptySeat(Seat::OwnerType ownerType) const;

    virtual void FlipX(bool flip) { _flipX = flip; }
    virtual void PlayFocusEffect() {}

protected:
    // A seat that has just been released raises OnUpdateEmptySeat.
    virtual void OnUpdateSeat(Seat* seat);

private:
    std::shared_ptr<FacilityTableUnit> _tbUnit;
    bool _isPositionable = false;
    bool _flipX = false;
    std::vector<engine::Subscription> _seatSubscriptions;
};
