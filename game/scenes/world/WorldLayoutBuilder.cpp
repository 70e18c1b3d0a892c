/*
 * Turns layout records read from JSON into scene objects: a world, the areas under it, and each
 * area's walking grid, zones, facility slots, gates and timers. Register files BuildWorld and
 * BuildArea with ObjectTemplates, so it has to run before a layout is instantiated. BuildWorld
 * asks Instantiate for one object per area key, and BuildArea calls BuildSlot for each facility
 * slot. A layout that cannot be built ends in an exception, and BuildWhole removes the unfinished
 * object on the way out.
 */
#include "game/scenes/world/WorldLayoutBuilder.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/aquarium/AQFishTank.h"
#include "game/objects/delivery/DeliveryTimerObject.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/objects/facility/AreaMoveMenuObject.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/objects/facility/FactoryObject.h"
#include "game/objects/facility/InventoryObject.h"
#include "game/objects/facility/PlacementObject.h"
#include "game/objects/facility/PlazaShopObject.h"
#include "game/objects/facility/StatueObject.h"
#include "game/objects/farm/FarmFacilityBuilders.h"
#include "game/objects/idle/IdleRewardBalloon.h"
#include "game/objects/idle/IdleRewardCounter.h"
#include "game/scenes/world/WorldLayout.h"
#include "game/scenes/world/WorldLayoutRecords.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Aquarium.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/Desert.h"
#include "game/scenes/world/area/Farm.h"
#include "game/scenes/world/area/FlowerShop.h"
#include "game/scenes/world/area/FlowerWorkshop.h"
#include "game/scenes/world/area/Forest.h"
#include "game/scenes/world/area/Plaza.h"
#include "game/scenes/world/area/PositionableZone.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SpawnBatch.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/SpriteResolver.h"
#include "vantor/Managed/CodeName.h"
#include "vantor/PathFinding/PathFinding2D.h"
#include "vantor/PathFinding/PathFindingGrid.h"

#include <optional>
#include <stdexcept>

namespace {

namespace Records = WorldLayoutRecords;

// Reads the record in strict mode and throws with all the problems in one message: errors "a" and
// "b" under "An area's" give "An area's layout is not readable: a; b". Both builders call it
// before they create an object, so a failure here leaves nothing to clean up.
template <class T> T ReadParams(const engine::JsonValue& params, std::string_view what) {
    engine::JsonResult<T> read = engine::Json::FromJsonValue<T>(params, engine::JsonMode::Strict);
    if (!read.ok()) {
        std::string problems;
        for (const std::string& error : read.errors)
            problems += (problems.empty() ? "" : "; ") + error;
        throw std::runtime_error(engine::Format("{0} layout is not readable: {1}", what, problems));
    }
    return read.value;
}

// The position is relative to the parent, with z at 0. The parent holds the new object, so callers
// keep the pointer only to set it up.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vector2 localPosition) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    return go;
}

// A sprite stretched over a rectangle of the area: the ground under the area and the things that block its walks.
void AddPlate(engine::GameObject& go, const std::string& key, std::string_view sortingLayer, engine::Vector2 size) {
    // The size is used as the scale, so the plate covers the rectangle exactly when its sprite is
    // one unit on each side: a size of {4, 2} gives a scale of {4, 2, 1}.
    go.transform().SetLocalScale({size.x, size.y, 1.0f});
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(key);
    sprite->SetSortingLayerName(sortingLayer);
}

// Adds the offset to the area's world position and takes no account of rotation or scale: an area
// at {100, 0} and a local {-3, 2} give {97, 2}. The area must have been placed before this is
// called.
engine::Vector2 WorldPoint(const engine::GameObject& area, engine::Vector2 local) {
    const engine::Vector3 centre = area.transform().Position();
    return {centre.x + local.x, centre.y + local.y};
}

Area* AddAreaComponent(engine::GameObject& go, Managed::AreaCode areaCode) {
    switch (areaCode) {
    case Managed::AreaCode::FlowerShop:
        return go.AddComponent<FlowerShop>();
    case Managed::AreaCode::FlowerWorkshop:
        return go.AddComponent<FlowerWorkshop>();
    case Managed::AreaCode::Plaza:
        return go.AddComponent<Plaza>();
    case Managed::AreaCode::Farm:
        return go.AddComponent<Farm>();
    case Managed::AreaCode::Aquarium:
        return go.AddComponent<Aquarium>();
    case Managed::AreaCode::Forest:
        return go.AddComponent<Forest>();
    case Managed::AreaCode::Desert:
        return go.AddComponent<Desert>();
    // None leaves the switch and meets the throw below, as does a number outside the enum. With no
    // default case, compilers can warn when a new area code is not handled here.
    case Managed::AreaCode::None:
        break;
    }
    throw std::runtime_error(engine::Format("no area class for areaCode {0}", static_cast<int>(areaCode)));
}

// The counter with its balloon above it, hidden until there is something to collect.
IdleRewardCounter* BuildIdleRewardCounter(engine::GameObject* facilityObject) {
    auto* counter = facilityObject->AddComponent<IdleRewardCounter>();
    counter->balloon = Child("IdleRewardBalloon", facilityObject, {0.0f, 1.5f})->AddComponent<IdleRewardBalloon>();
    // Only the balloon's own child object is switched off; the counter on the facility object
    // stays active.
    counter->balloon->gameObject().SetActive(false);
    return counter;
}

} // namespace

namespace {

// The facility classes a slot can hold, by their name in the layout.
FacilityObject* AddFacilityComponent(engine::GameObject& go, const Records::FacilitySlot& record) {
    // Names must match exactly, including case. A new facility class needs a branch here or in
    // FarmFacilityBuilders before a layout can name it.
    const std::string& name = record.facility;
    if (name == "FacilityObject")
        return go.AddComponent<FacilityObject>();
    if (name == "FSSaleStand")
        return go.AddComponent<FSSaleStand>();
    if (name == "FWWorkbench")
        return go.AddComponent<FWWorkbench>();
    if (name == "AreaMoveMenuObject")
        return go.AddComponent<AreaMoveMenuObject>();
    if (name == "FactoryObject") {
        auto* factory = go.AddComponent<FactoryObject>();
        // The record's category number means ItemMaking::Category here and
        // UIInventoryPopup::Category for an inventory; the other branches do not read it.
        factory->category = static_cast<ItemMaking::Category>(record.category);
        return factory;
    }
    if (name == "InventoryObject") {
        auto* inventory = go.AddComponent<InventoryObject>();
        inventory->category = static_cast<UIInventoryPopup::Category>(record.category);
        return inventory;
    }
    if (name == "PlazaShopObject")
        return go.AddComponent<PlazaShopObject>();
    if (name == "StatueObject")
        return go.AddComponent<StatueObject>();
    if (name == "AQFishTank")
        return go.AddComponent<AQFishTank>();
    if (name == "IdleRewardCounter")
        return BuildIdleRewardCounter(&go);
    // The farm builders are asked last, and a null from them means they do not know the name
    // either, so the slot is refused instead of being left without a facility.
    if (FacilityObject* farm = FarmFacilityBuilders::AddFacility(go, name))
        return farm;
    throw std::runtime_error(engine::Format("slot {0}: unknown facility class {1}", record.layoutCode, name));
}

// One drawn sprite of a facility: a renderer on the facility layer with the library and resolver its row's look
// goes into.
SpriteComponentSet* AddSpriteSet(engine::GameObject& parent, int index) {
    // The index only makes the name unique among the facility's sprites. Each set sits at the same
    // spot, half a unit above the facility's origin.
    auto* go = Child(engine::Format("Sprite_{0}", index), &parent, {0.0f, 0.5f});
    go->AddComponent<engine::SpriteRenderer>()->SetSortingLayerName("Facility");
    go->AddComponent<engine::SpriteLibrary>();
    go->AddComponent<engine::SpriteResolver>();
    // The set is added last, when the renderer, library and resolver are already on the object.
    return go->AddComponent<SpriteComponentSet>();
}

} // namespace

// Builds two levels: a Layout object with the slot component at the record's position, and under
// it a Facility object with sprites, collider, seats and the facility component. The slot's
// facility is linked only at the end. On a throw the pieces stay under the area, and BuildArea's
// BuildWhole destroys them together with it.
FacilityLayoutObject* WorldLayoutBuilder::BuildSlot(const Records::FacilitySlot& record, engine::GameObject* area) {
    auto* slotObject = Child(engine::Format("Layout_{0}", record.layoutCode), area, record.position);
    auto* slot = slotObject->AddComponent<FacilityLayoutObject>();
    slot->layoutCode = static_cast<FacilityLayout::Code>(record.layoutCode);

    auto* facilityObject = Child("Facility", slotObject, {});
    facilityObject->SetTag(std::string(FacilityObject::Tag));
    facilityObject->SetLayer(engine::LayerMask::NameToLayer("Touchable"));
    // The sprite objects are made before the facility component exists, so they wait in this list
    // until it can take them over.
    std::vector<SpriteComponentSet*> sets;
    for (int i = 0; i < record.spriteSets; ++i)
        sets.push_back(AddSpriteSet(*facilityObject, i));
    auto* collider = facilityObject->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(record.touchSize);
    // Half the height as offset puts the bottom of the box at the facility's origin: a touchSize
    // of {2, 3} gives an offset of {0, 1.5}, and the box reaches from y 0 to 3. The collider is
    // handed over disabled.
    collider->SetOffset({0.0f, record.touchSize.y * 0.5f});
    collider->SetEnabled(false);

    FacilityObject* facility = AddFacilityComponent(*facilityObject, record);
    facility->spriteSets = std::move(sets);
    facility->touchCollider = collider;
    // Seats keep the record's order, because the staff seats below refer to them by index.
    for (size_t i = 0; i < record.seats.size(); ++i) {
        auto* seat =
            Child(engine::Format("Seat_{0}", i), facilityObject, record.seats[i].position)->AddComponent<Seat>();
        seat->ownerType = static_cast<Seat::OwnerType>(record.seats[i].ownerType);
        facility->seats.push_back(seat);
    }
    // Only a workbench has staff seats, each pairing a staff code with one seat for the staff
    // member and one for the flower. This must come after the seat loop, since it hands out
    // pointers to those seats.
    if (auto* workbench = dynamic_cast<FWWorkbench*>(facility)) {
        const auto seatAt = [&](int index) -> Seat* {
            // With 4 seats the indices 0 to 3 pass, while -1 and 4 throw. The sign is tested
            // before the cast to size_t, which would turn -1 into a huge number.
            if (index < 0 || index >= static_cast<int>(facility->seats.size()))
                throw std::runtime_error(
                    engine::Format("slot {0}: no seat {1} for a staff seat", record.layoutCode, index));
            return facility->seats[static_cast<size_t>(index)];
        };
        for (const Records::StaffSeat& staffSeat : record.staffSeats)
            workbench->staffSeats.push_back(
                {static_cast<Staff::Code>(staffSeat.code), seatAt(staffSeat.staff), seatAt(staffSeat.flower)});
    } else if (!record.staffSeats.empty()) {
        // Staff seats on another class are treated as a mistake in the layout and stop the build,
        // so they are not silently dropped.
        throw std::runtime_error(
            engine::Format("slot {0}: staff seats on a facility that is no workbench", record.layoutCode));
    }
    slot->facility = facility;
    return slot;
}

// The names given here are the builder names under which ObjectTemplates finds the two functions;
// renaming one means changing the templates that use it.
void WorldLayoutBuilder::Register() {
    engine::ObjectTemplates::RegisterBuilder("World", &WorldLayoutBuilder::BuildWorld);
    engine::ObjectTemplates::RegisterBuilder("Area", &WorldLayoutBuilder::BuildArea);
}

// A key that is not in the catalogue is logged and gives null, not an exception, so callers must
// test the result. BuildWorld does so and turns the null into a failure of the whole world.
engine::GameObject* WorldLayoutBuilder::Instantiate(const std::string& key, engine::GameObject* parent) {
    std::optional<engine::ObjectTemplate> objectTemplate = engine::ObjectTemplates::FromCatalogue(key);
    if (!objectTemplate) {
        engine::Log::Error(
            engine::Format("{0}::{1}: no object template in the catalogue. key={2}", ClassName, "Instantiate", key));
        return nullptr;
    }
    return engine::ObjectTemplates::Instantiate(*objectTemplate, parent);
}

namespace {

// A layout that fails half-way leaves nothing of itself in the scene.
template <class F> engine::GameObject* BuildWhole(engine::GameObject* go, F build) {
    try {
        build(go);
    } catch (...) {
        // Destroyed at once, so the object is gone before the exception travels on. The bare throw
        // passes on the same exception, which lets an enclosing BuildWhole undo its own object
        // too.
        engine::Object::DestroyImmediate(go);
        throw;
    }
    return go;
}

} // namespace

engine::GameObject* WorldLayoutBuilder::BuildWorld(const engine::JsonValue& params, engine::GameObject* parent) {
    const auto record = ReadParams<Records::World>(params, "The world's");
    // Declared before the tree is created, so the batch stays open for the whole build, including
    // the clean-up in BuildWhole, and closes when the function returns.
    engine::SpawnBatch batch;
    return BuildWhole(engine::GameObject::Create("World", parent), [&](engine::GameObject* go) {
        // The layout data goes on before the manager and the areas, so it is already on the world
        // object while they are being added.
        go->AddComponent<WorldLayout>()->data = record;
        auto* world = go->AddComponent<WorldManager>();
        world->taskInterval = record.taskInterval;
        for (const std::string& key : record.areas) {
            engine::GameObject* areaObject = Instantiate(key, go);
            // A missing template and an object without an Area component both end as null here and
            // throw below, so world->areas holds no null and keeps the order of the record's keys.
            Area* area = areaObject ? areaObject->GetComponent<Area>() : nullptr;
            if (!area)
                throw std::runtime_error(engine::Format("the area of {0} was not built", key));
            world->areas.push_back(area);
        }
    });
}

// The order of the steps matters: the area is placed first, then come the obstacles, the grid and
// the zones, then the slots and the entrance line, and the Area component last, to be given
// pointers to what was built before it.
engine::GameObject* WorldLayoutBuilder::BuildArea(const engine::JsonValue& params, engine::GameObject* parent) {
    const auto record = ReadParams<Records::Area>(params, "An area's");
    // A negative answer means the layer name is unknown. It has to be refused here, because the
    // number is used further down as a shift count for the grid's mask.
    const int obstacleLayer = engine::LayerMask::NameToLayer(record.grid.obstacleLayer);
    if (obstacleLayer < 0)
        throw std::runtime_error(engine::Format("unknown obstacle layer {0}", record.grid.obstacleLayer));

    engine::SpawnBatch batch;
    return BuildWhole(
        engine::GameObject::Create(Managed::CodeName(record.areaCode), parent), [&](engine::GameObject* go) {
            // Set before anything else, since WorldPoint reads this position for the gates. The
            // children are placed relative to it.
            go->transform().SetPosition({record.position.x, record.position.y, 0.0f});
            const std::string areaName = Managed::CodeName(record.areaCode);
            AddPlate(*Child("Ground", go, {}), "world/ground/" + areaName, "Background", record.size);

            // The obstacles come first, so they are in the world when the grid wakes and builds itself over them.
            for (const Records::Obstacle& obstacle : record.grid.obstacles) {
                // An obstacle without a name is called Obstacle, and as the sprite key is built
                // from the object's name, its plate uses world/obstacle/Obstacle.
                auto* obstacleObject = Child(obstacle.name.empty() ? "Obstacle" : obstacle.name, go, obstacle.position);
                obstacleObject->SetLayer(obstacleLayer);
                obstacleObject->AddComponent<engine::BoxCollider2D>()->SetSize(obstacle.size);
                // The plate sits on a child, so the collider keeps the obstacle's own scale of 1.
                AddPlate(*Child("Plate", obstacleObject, {}), "world/obstacle/" + obstacleObject->Name(), "Ground",
                         obstacle.size);
            }

            auto* layout = go->AddComponent<AreaLayout>();
            layout->areaCode = record.areaCode;
            layout->size = record.size;
            layout->swipeToNextArea = record.swipeToNextArea;
            // The four neighbours are filled in by position, so the order left, right, up, down
            // has to agree with the member order of the linkedArea type.
            layout->linkedArea = {record.linkedArea.left, record.linkedArea.right, record.linkedArea.up,
                                  record.linkedArea.down};
            auto* grid = go->AddComponent<Vantor::PathFinding::PathFindingGrid>();
            grid->gridWorldSize = record.grid.gridWorldSize;
            grid->nodeRadius = record.grid.nodeRadius;
            // The grid takes a bit mask, not a layer number: layer 8 becomes 1 << 8 = 256. It is
            // the same layer the obstacles above were put on, which lets the grid find them.
            grid->OBSTACLE = 1 << obstacleLayer;
            go->AddComponent<Vantor::PathFinding::PathFinding2D>();

            auto* zoneObject = Child("PositionableZone", go, {});
            auto* restricted = Child("RestrictedZone", zoneObject, {});
            // The restricted zone is scaled to the whole area and centred on it, while the safe
            // zone has a position and size of its own from the record.
            restricted->transform().SetLocalScale({record.size.x, record.size.y, 1.0f});
            auto* safe = Child("SafeZone", zoneObject, record.positionableZone.position);
            safe->transform().SetLocalScale({record.positionableZone.size.x, record.positionableZone.size.y, 1.0f});
            auto* zone = zoneObject->AddComponent<PositionableZone>();
            zone->goRestrictedZone = restricted;
            zone->goSafeZone = safe;
            // Both zones start hidden. Their parent stays active, so the PositionableZone
            // component is not switched off with them.
            restricted->SetActive(false);
            safe->SetActive(false);

            // Collected in the record's order and moved into the Area component once that has been
            // added.
            std::vector<FacilityLayoutObject*> slots;
            for (const Records::FacilitySlot& slot : record.facilityLayouts)
                slots.push_back(BuildSlot(slot, go));
            for (const Records::Placement& placement : record.placements)
                Child(engine::Format("Placement_{0}", placement.code), go, placement.position)
                    ->AddComponent<PlacementObject>()
                    ->placementCode = static_cast<Placement::Code>(placement.code);

            for (const Records::DeliveryTimer& timer : record.deliveryTimers)
                Child(engine::Format("DeliveryTimer_{0}", timer.staffCode), go, timer.position)
                    ->AddComponent<DeliveryTimerObject>()
                    ->staffCode = static_cast<Staff::Code>(timer.staffCode);

            // Stays null when the record has no entrance line; the check at the end of the build
            // relies on that.
            WaitingLine* line = nullptr;
            if (record.entranceLine) {
                auto* lineObject = Child("EntranceLine", go, record.entranceLine->position);
                line = lineObject->AddComponent<WaitingLine>();
                line->capacity = record.entranceLine->capacity;
                line->lineSpacing = record.entranceLine->lineSpacing;
                // The booking position is optional and is a child of the line object, so its
                // coordinates are relative to the line, not to the area.
                if (record.entranceLine->bookingPosition)
                    line->trBokkingPosition =
                        Child("BookingPosition", lineObject, *record.entranceLine->bookingPosition);
            }

            // The Area subclass follows from the area code. It is added after the layout, grid and
            // zones, so they are on the object before it.
            Area* area = AddAreaComponent(*go, record.areaCode);
            area->positionalbeZone = zone;
            area->facilityLayouts = std::move(slots);
            // Entrance and exit are optional, and an absent one leaves the area's field as it was.
            // The record's points are local, but the gate container holds world points, hence the
            // conversion; {2, 1} in an area at {50, 0} is stored as {52, 1}.
            if (record.gates.entrance)
                area->gateContainer.trEntrance = WorldPoint(*go, *record.gates.entrance);
            if (record.gates.exit)
                area->gateContainer.trExit = WorldPoint(*go, *record.gates.exit);
            for (const engine::Vector2& portal : record.gates.portals)
                area->gateContainer.trPortals.push_back(WorldPoint(*go, portal));
            // The gates' mats on the floor: where buyers come in and go out, and the ways on to the next areas.
            const auto addGateMat = [&](const std::string& name, engine::Vector2 at) {
                // The mats take the record's local points unchanged, because Child places them
                // relative to the area. Converting them with WorldPoint as above would add the
                // area's position twice. The name selects both the object name and the sprite key.
                auto* sprite = Child("Gate_" + name, go, at)->AddComponent<engine::SpriteRenderer>();
                sprite->SetSprite("world/gate/" + name);
                sprite->SetSortingLayerName("Ground");
            };
            if (record.gates.entrance)
                addGateMat("Entrance", *record.gates.entrance);
            if (record.gates.exit)
                addGateMat("Exit", *record.gates.exit);
            for (const engine::Vector2& portal : record.gates.portals)
                addGateMat("Portal", portal);
            // Only a FlowerShop can take the line, and it gets null when the record has none. A
            // line in another kind of area throws, and the whole area is removed again.
            if (auto* shop = dynamic_cast<FlowerShop*>(area))
                shop->entranceLine = line;
            else if (line)
                throw std::runtime_error(
                    engine::Format("{0} has an entrance line but no use for one", Managed::CodeName(record.areaCode)));
        });
}
