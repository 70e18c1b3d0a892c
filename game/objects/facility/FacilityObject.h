#pragma once

#include "game/objects/SpriteObject.h"
#include "game/objects/environment/Seat.h"
#include "game/tables/FacilityLayoutTableUnit.h"
#include "game/tables/FacilityTableUnit.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "vantor/Domain/Facility.h"
#include "vantor/Input/ITouchable.h"
#include "vantor/Sound/MusicBox.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LayoutMenu;
class OverheadMark;
class PositionableZone;

// A facility standing in its layout slot: the row loaded into it (its look, flip and parameters), its seats and the
// event of a seat becoming free, the pop of its scale under the finger, and the move mode in which the player drags
// a movable facility inside its area's zone and afterwards flips or releases it through the layout menu. Its slot
// loads it with its area and again whenever the facility storage reports a change of the slot.
class FacilityObject : public SpriteObject, public ITouchable {
public:
    static constexpr std::string_view ClassName = "FacilityObject";
    // The touch input's tag of facilities.
    static constexpr std::string_view Tag = "Facility";

    static constexpr engine::Vector2 OVERHEAD_MARK_OFFSET{0.0f, 1.0f};
    static constexpr engine::Vector2 POSITIONABLE_LEFT_TOP_OFFSET{-0.5f, 1.0f};
    static constexpr engine::Vector2 POSITIONABLE_LEFT_BOTTOM_OFFSET{-0.5f, 0.0f};
    static constexpr engine::Vector2 POSITIONABLE_RIGHT_TOP_OFFSET{0.5f, 1.0f};
    static constexpr engine::Vector2 POSITIONABLE_RIGHT_BOTTOM_OFFSET{0.5f, 0.0f};
    static constexpr std::string_view FXSET_FOCUS = "FxFocus";

    using UpdateEmptySeatEvent = engine::Event<FacilityObject*, Seat*>;

    // Authored: the places at the facility, in search order, and the collider that takes touches (may be absent).
    std::vector<Seat*> seats;
    engine::Handle<engine::Collider2D> touchCollider;

    UpdateEmptySeatEvent OnUpdateEmptySeat;

    void OnEnable() override;
    void OnDisable() override;

    bool IsValid() const { return _tbUnit != nullptr; }
    Facility::Kind Kind() const { return _tbUnit ? _tbUnit->kind : Facility::Kind::None; }
    // The row's localised name; "Unknown" while unloaded.
    std::string LocalName() const;
    FacilityLayout::Code LayoutCode() const {
        return _tbUnit ? _tbUnit->facilityLayoutCode : FacilityLayout::Code::None;
    }
    const std::shared_ptr<FacilityTableUnit>& TableUnit() const { return _tbUnit; }
    bool IsPositionable() const { return _isPositionable; }
    bool IsOnPositioning() const { return _isOnPositioning; }
    // The flip the facility was given, which its sprite sets take as their looks arrive.
    bool IsFlipped() const { return _flipX; }
    void FlipX(bool flip) override;

    // Loads the facility row of `facilityID` into the object; false, with a warning, when the table has none. A
    // movable slot puts the facility at `position` and takes the stored flip; a fixed one keeps its place and the
    // flip of each sprite setting.
    virtual bool Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position, bool flip);
    virtual void Release();

    const Facility::Parameter* GetParameter(Facility::Parameter::Code code) const;
    virtual const Facility::Parameter* GetAfterpaymentParameter() const;

    std::vector<Seat*> GetSeats(Seat::OwnerType ownerType) const;
    Seat* GetEmptySeat(Seat::OwnerType ownerType) const;
    Seat* GetReservedSeat(int holderID) const;
    // The first seat of that type; without one, logged, the facility's own position.
    engine::Vector2 GetSeatPosition(Seat::OwnerType ownerType) const;

    void SetPositioningMode(bool on);
    void PlayFocusEffect();
    void PunchScale(engine::Vector3 punch, float duration, int vibrato, float elasticity) override;

    // ITouchable.
    int TouchableID() const override { return InstanceID(); }
    int SortingLayerID() const override;
    void EnableTouchColliders(bool enable) override;
    // Movable facilities take touches; the kinds with a touch of their own always do.
    bool IsTouchableState() const override { return _isPositionable; }
    void OnInputPressed(engine::Vector2 screenPosition) override;
    void OnInputReleased() override;
    void OnInputTap(engine::Vector2 /*screenPosition*/) override {}
    void OnInputHold(engine::Vector2 screenPosition) override;
    void OnInputDrag(engine::Vector2 previousScreenPosition, engine::Vector2 screenPosition) override;

    // Asks the player through the interface's yes/no box; onConfirm runs only on yes.
    static void OpenConfirm(const std::string& text, std::function<void()> onConfirm);

    // Whether a facility at `position` lies wholly inside the area's zone: all four corners around its foot.
    bool IsInsidePositionableZone(engine::Vector2 position) const;
    PositionableZone* GetPositionableZone() const;
    LayoutMenu* CurrentLayoutMenu() const;
    OverheadMark* CurrentMovableMark() const;

protected:
    // A seat that has just been released raises OnUpdateEmptySeat.
    virtual void OnUpdateSeat(Seat* seat);
    static void PlaySound(Vantor::Sound::MusicBox::SfxType type);

private:
    void KillScaleTween();

    std::shared_ptr<FacilityTableUnit> _tbUnit;
    // The zone of the facility's area, which stands as long as the area.
    PositionableZone* _positionableZone = nullptr;
    engine::Tween _tweener;
    engine::Handle<OverheadMark> _movableMark;
    engine::Handle<LayoutMenu> _layoutMenu;
    bool _isPositionable = false;
    bool _isOnPositioning = false;
    bool _flipX = false;
    std::vector<engine::Subscription> _seatSubscriptions;
};
