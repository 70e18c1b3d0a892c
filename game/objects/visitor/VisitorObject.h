#pragma once

#include "game/objects/SpriteObject.h"
#include "game/objects/environment/IHolder.h"
#include "game/tables/VisitorTableUnit.h"
#include "game/tables/defines/FacilityLayout.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "vantor/Animation/IAnimationEventReceiver.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Input/ITouchable.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Item.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

class BaseBalloon;
class BehaviorContainer;

// The base of every visitor kind: its table row, its place at an area's entrance, facility seats it reserves,
// payments it drops on the field, and empty answers to touches, seats and animation events that the kinds
// override. The spawner drives it in a fixed order: Initialize, Begin at the parking point, Spawn; the visitor
// leaves the world by calling End itself.
class VisitorObject : public SpriteObject,
                      public Vantor::Animation::IAnimationEventReceiver,
                      public IHolder,
                      public ITouchable {
public:
    static constexpr std::string_view TypeName = "VisitorObject";
    static constexpr std::string_view ANIM_IDLE = "Idle";
    static constexpr std::string_view ANIM_AFTERPAYMENT = "Afterpayment";
    static constexpr std::string_view ANIM_BUSINESS = "Business";

    // Authored: the visitor's behaviours (walking, buying flowers, visiting a facility) and its balloon.
    BehaviorContainer* behaviors = nullptr;
    BaseBalloon* balloon = nullptr;

    // Takes the behaviour container of its own object when the template sets none.
    void Awake() override;

    void OnAnimationEvent(const std::string&) override {}
    void OnAnimationEffectSetEvent(const std::string&) override {}
    void OnAnimationEffectEvent(const std::string&) override {}
    void OnAnimationSoundEvent(const std::string&) override {}

    int HolderID() const override { return InstanceID(); }
    // A visitor ignores a seat that moves or ends.
    void OnSeatFinish(ISeat*) override {}
    void OnSeatMove(engine::Vector2) override {}

    int TouchableID() const override { return InstanceID(); }
    // The sorting layer of sprite set 0's renderer; 0 without one.
    int SortingLayerID() const override;

    using SpriteObject::Initialize;
    // The walking speed and the animation speed of the row, the balloon's click; the base ignores the call type.
    virtual void Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType callType);
    // Places the visitor at the area's entrance facing right, with the area's grid; without an entrance it logs and
    // stays where Begin put it.
    virtual void Spawn(Managed::AreaCode areaCode);

    void EnableTouchColliders(bool) override {}
    bool IsTouchableState() const override { return false; }
    void OnInputPressed(engine::Vector2) override {}
    void OnInputReleased() override {}
    void OnInputTap(engine::Vector2) override {}
    void OnInputHold(engine::Vector2) override {}
    void OnInputDrag(engine::Vector2, engine::Vector2) override {}

    // Both hide the balloon, so a reused visitor starts without one.
    void Begin(engine::Vector3 beginPosition, EndCallback cbEnd) override;
    void End() override;

    // The walk's area-change callback: the visitor now stands in that area.
    void OnChangeArea(Managed::AreaCode areaCode) { _currentAreaCode = areaCode; }
    // A click on the balloon is a tap on the visitor.
    void OnClickBalloon() { OnInputTap(engine::Vector2{}); }

    // Drops a payment from one unit above the visitor onto a random point near the placement.
    void DropPaymentItem(Placement::Code placementCode, const Managed::Item& item);
    // The same towards the drop point nearest to the visitor; in a world without drop points, near the visitor
    // itself rather than at the world's origin.
    void DropPaymentItemAtClosestDropPoint(const Managed::Item& item);
    // The row's visitor-item or staff-item drop, drawn once for the whole drop; items the player may not get again
    // are skipped.
    void TryDropVisitorItem(Placement::Code placementCode);
    void TryDropStaffItem(Placement::Code placementCode);
    // Reserves the first empty visitor seat of the slot's facility: (true, the seat's position), or (false, zero)
    // with nothing reserved.
    std::pair<bool, engine::Vector2> TryFacilityReservation(FacilityLayout::Code layoutCode);

    int ID() const { return _tbUnit ? _tbUnit->id : 0; }
    const std::shared_ptr<VisitorTableUnit>& VisitorTableUnitOf() const { return _tbUnit; }
    BaseBalloon* Balloon() const { return balloon; }
    engine::Vector2 StartingDropPosition() const { return Position() + engine::Vector2{0.0f, 1.0f}; }
    Managed::AreaCode CurrentAreaCode() const { return _currentAreaCode; }

protected:
    // Whether the kind serves that area; otherwise logs "Wrong Area" and the visitor stays idle.
    bool IsServedArea(Managed::AreaCode areaCode, Managed::AreaCode servedArea) const;
    // Plays an animation state when the controller has it; stops it when one is there.
    void PlayAnimation(std::string_view state);
    void StopAnimation(std::string_view state);
    // An effect set of the visitor's effects played where it stands.
    void PlayEffectSet(std::string_view name);

    std::shared_ptr<VisitorTableUnit> _tbUnit;
    Managed::AreaCode _currentAreaCode = Managed::AreaCode::None;

private:
    void TryDropSpecificItem(Visitor::DropCode dropCode, Placement::Code placementCode);
    // The landing point is drawn once the drop exists, so the draws keep their order.
    void DropPaymentItemOnto(const Managed::Item& item, const std::function<engine::Vector2()>& finish);
};
