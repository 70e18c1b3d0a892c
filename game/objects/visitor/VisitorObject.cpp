/*
 * Sets up a visitor from its table row, puts it at an area's entrance and turns its rewards into
 * payment objects on the field. Each drop method ends in DropPaymentItemOnto; they differ in how
 * the landing point is picked and, for row drops, in which items pass. Row drops read the row that
 * Initialize stores, so it must run before them. World, area, facility and seat are looked up
 * afresh on each call, and when one is missing the method falls back or returns without acting.
 */
#include "game/objects/visitor/VisitorObject.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/scenes/StaffItemManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sprite/SpriteRenderer.h"
#include "vantor/Animation/AnimationStateController.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Utility/UtilFunctions.h"

#include <functional>
#include <string>

void VisitorObject::Awake() {
    SpriteObject::Awake();
    if (behaviors == nullptr)
        behaviors = GetComponent<BehaviorContainer>();
}

int VisitorObject::SortingLayerID() const {
    const SpriteComponentSet* set = SpriteSetCount() > 0 ? MainSpriteSet() : nullptr;
    const engine::SpriteRenderer* renderer = set != nullptr ? set->Renderer() : nullptr;
    return renderer != nullptr ? renderer->sortingLayerID() : 0;
}

void VisitorObject::Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType) {
    // Read before the row is moved into _tbUnit below, after which tbUnit is empty. The one figure
    // drives both walking and animation, so a null row sets both to 0.
    const float movingSpeed = tbUnit ? tbUnit->movingSpeed : 0.0f;
    SpriteObject::Initialize(movingSpeed);
    if (balloon != nullptr)
        balloon->Initialize([this] { OnClickBalloon(); });
    _tbUnit = std::move(tbUnit);
    if (AnimStateController() != nullptr)
        AnimStateController()->SetAnimationSpeed(movingSpeed);
}

void VisitorObject::Begin(engine::Vector3 beginPosition, EndCallback cbEnd) {
    SpriteObject::Begin(beginPosition, std::move(cbEnd));
    if (balloon != nullptr)
        balloon->Hide();
}

void VisitorObject::End() {
    if (balloon != nullptr)
        balloon->Hide();
    SpriteObject::End();
}

void VisitorObject::Spawn(Managed::AreaCode areaCode) {
    WorldManager* world = WorldManager::Instance();
    Area* area = world != nullptr ? world->GetArea(areaCode) : nullptr;
    const auto [found, entrance] = area != nullptr
                                       ? area->Gates().GetPosition(GateContainer::GateType::Entrance, false, 0)
                                       : std::pair<bool, engine::Vector2>{false, engine::Vector2{}};
    if (!found) {
        // TypeName is the base's own constant here, so this log reads VisitorObject whatever the
        // kind; the instance id tells visitors apart.
        engine::Log::Error(
            engine::Format("{0}::Spawn: No entrance in Area({1}), InstanceID({2})", TypeName, areaCode, InstanceID()));
        // Position, path finding and _currentAreaCode all keep their earlier values on this
        // return.
        return;
    }
    SetPosition(entrance);
    SetPathFinding(area->PathFinding());
    // Set directly because no walk has crossed into the area yet; later changes arrive through
    // OnChangeArea.
    _currentAreaCode = areaCode;
    // Through the virtual flip, so a kind's extra sprites turn as well.
    FlipX(false);
}

// Thief calls this after the base Spawn, so a refused visitor may already stand at the entrance;
// false only tells the kind not to start its walk.
bool VisitorObject::IsServedArea(Managed::AreaCode areaCode, Managed::AreaCode servedArea) const {
    if (areaCode == servedArea)
        return true;
    engine::Log::Error(
        engine::Format("{0}::Spawn: Wrong Area({1}), InstanceID({2})", gameObject().Name(), areaCode, InstanceID()));
    return false;
}

void VisitorObject::PlayAnimation(std::string_view state) {
    Vantor::Animation::AnimationStateController* controller = AnimStateController();
    if (controller != nullptr && controller->IsExistAnimationState(std::string(state)))
        controller->Play(std::string(state));
}

void VisitorObject::StopAnimation(std::string_view state) {
    if (Vantor::Animation::AnimationStateController* controller = AnimStateController())
        controller->Stop(std::string(state));
}

void VisitorObject::PlayEffectSet(std::string_view name) {
    if (effectController == nullptr)
        return;
    const engine::Vector2 at = Position();
    effectController->Play(std::string(name), engine::Vector3{at.x, at.y, 0.0f});
}

void VisitorObject::DropPaymentItem(Placement::Code placementCode, const Managed::Item& item) {
    // The lambda runs before this call returns, so holding a bare this is enough. Without a world
    // the drop lands where it starts.
    DropPaymentItemOnto(item, [placementCode, this] {
        WorldManager* world = WorldManager::Instance();
        return world != nullptr
                   ? world->GetRandomPlacementPosition(static_cast<int>(placementCode), WorldManager::RANDOM_RADIUS)
                   : StartingDropPosition();
    });
}

void VisitorObject::DropPaymentItemAtClosestDropPoint(const Managed::Item& item) {
    WorldManager* world = WorldManager::Instance();
    const engine::Vector2 at = Position();
    // 0 covers both a missing world and a world with no drop point, and must not be passed on as a
    // placement code.
    const int dropPoint = world != nullptr ? world->GetClosestDropPlacement(at.x, at.y) : 0;
    if (dropPoint != 0) {
        DropPaymentItem(static_cast<Placement::Code>(dropPoint), item);
        return;
    }
    DropPaymentItemOnto(item,
                        [at] { return WorldManager::GetRandomPosition(at.x, at.y, WorldManager::RANDOM_RADIUS); });
}

void VisitorObject::DropPaymentItemOnto(const Managed::Item& item, const std::function<engine::Vector2()>& finish) {
    const engine::Vector2 start = StartingDropPosition();
    DropItemObject* drop = DropItemObject::Spawn(DropItem::Kind::Payment, item, engine::Vector3{start.x, start.y, 0});
    // Returning before finish() means a failed spawn draws no landing point.
    if (drop == nullptr)
        return;
    drop->Drop(start, finish(), nullptr);
}

void VisitorObject::TryDropVisitorItem(Placement::Code placementCode) {
    TryDropSpecificItem(Visitor::DropCode::VisitorItem, placementCode);
}

void VisitorObject::TryDropStaffItem(Placement::Code placementCode) {
    TryDropSpecificItem(Visitor::DropCode::StaffItem, placementCode);
}

void VisitorObject::TryDropSpecificItem(Visitor::DropCode dropCode, Placement::Code placementCode) {
    const Visitor::Drop* drop = _tbUnit ? _tbUnit->GetSpecificDrop(dropCode) : nullptr;
    if (drop == nullptr)
        return;
    // One roll decides for the whole list. After it succeeds the items are filtered one by one,
    // and a skipped item does not hold back the rest.
    if (!Vantor::Utility::UtilFunctions::IsInRandomPercentage(drop->dropProbability, 0, 10000))
        return;
    AppDataManager* data = AppDataManager::Instance();
    StorageContainer* storages = data != nullptr ? data->Storages() : nullptr;
    StaffItemManager* staffItems = StaffItemManager::Instance();
    for (const Managed::Item& item : drop->items) {
        // Only stories already stored are skipped. Without storages the check cannot be made and
        // the story drops; other item codes pass untested.
        if (dropCode == Visitor::DropCode::VisitorItem && item.code == Managed::Code::VisitorStory &&
            storages != nullptr && storages->Visitor().ExistStory(item.id))
            continue;
        // The opposite default to the story check: without a StaffItemManager, staff items are
        // held back. An item that is not a staff item passes even in a staff drop.
        if (dropCode == Visitor::DropCode::StaffItem && StaffItemManager::IsStaffItem(item.code) &&
            (staffItems == nullptr || !staffItems->IsDropable(item.code, item.id)))
            continue;
        // Each item becomes its own payment with its own landing point, so a list of three can
        // scatter three drops around the placement.
        DropPaymentItem(placementCode, item);
    }
}

std::pair<bool, engine::Vector2> VisitorObject::TryFacilityReservation(FacilityLayout::Code layoutCode) {
    WorldManager* world = WorldManager::Instance();
    FacilityObject* facility = world != nullptr ? world->GetFacility(static_cast<int>(layoutCode)) : nullptr;
    Seat* seat =
        facility != nullptr && facility->IsValid() ? facility->GetEmptySeat(Seat::OwnerType::Visitor) : nullptr;
    // Callers must test the flag, since the zero vector returned here could also be a real
    // position.
    if (seat == nullptr)
        return {false, engine::Vector2{}};
    // The seat is taken before the visitor sets off, so the position returned is that of a seat
    // already held in its name.
    seat->Reserve(this);
    return {true, seat->Position()};
}
