#pragma once

#include "engine/core/Vector2.h"
#include "engine/json/JsonRecord.h"
#include "vantor/Camera/Boundary.h"
#include "vantor/Managed/AreaCode.h"

#include <optional>
#include <string>
#include <vector>

// The authored layout of the world (content/world/), as the "World" and "Area" object templates give it. Every
// position inside an area is relative to the area's centre, and a seat's to its slot.
namespace WorldLayoutRecords {

struct LinkedAreas {
    Managed::AreaCode left = Managed::AreaCode::None;
    Managed::AreaCode right = Managed::AreaCode::None;
    Managed::AreaCode up = Managed::AreaCode::None;
    Managed::AreaCode down = Managed::AreaCode::None;

    ENGINE_RECORD(LinkedAreas, left, right, up, down)
};

struct Gates {
    std::optional<engine::Vector2> entrance;
    std::optional<engine::Vector2> exit;
    std::vector<engine::Vector2> portals;

    ENGINE_RECORD(Gates, entrance, exit, portals)
};

// A box on the obstacle layer that the area's grid marks as not walkable.
struct Obstacle {
    std::string name;
    engine::Vector2 position;
    engine::Vector2 size{1.0f, 1.0f};

    ENGINE_RECORD(Obstacle, name, position, size)
};

struct Grid {
    engine::Vector2 gridWorldSize{10.0f, 20.0f};
    float nodeRadius = 0.25f;
    std::string obstacleLayer = "Obstacle";
    std::vector<Obstacle> obstacles;

    ENGINE_RECORD(Grid, gridWorldSize, nodeRadius, obstacleLayer, obstacles)
};

struct Zone {
    engine::Vector2 position;
    engine::Vector2 size;

    ENGINE_RECORD(Zone, position, size)
};

struct Seat {
    // Seat::OwnerType flags.
    int ownerType = 0;
    engine::Vector2 position;

    ENGINE_RECORD(Seat, ownerType, position)
};

// One place of a florist at the workbench: the florist's staff code and the indices, in the slot's seats, of the seat
// it stands at and of the seat its flower lies on.
struct StaffSeat {
    int code = 0;
    int staff = -1;
    int flower = -1;

    ENGINE_RECORD(StaffSeat, code, staff, flower)
};

struct FacilitySlot {
    int layoutCode = 0;
    engine::Vector2 position;
    // The class of the facility object standing in the slot: "FacilityObject", "FSSaleStand", "FWWorkbench",
    // "AreaMoveMenuObject", "FactoryObject", "InventoryObject", "PlazaShopObject" or "StatueObject".
    std::string facility = "FacilityObject";
    std::vector<Seat> seats;
    // How many sprite sets the facility object draws with; the facility row gives each its look.
    int spriteSets = 1;
    // The touch collider's size around the facility's foot (it stands on its lower edge's centre).
    engine::Vector2 touchSize{1.0f, 1.0f};
    // The factory's ItemMaking::Category or the inventory's UIInventoryPopup::Category.
    int category = 0;
    // The workbench's florist places.
    std::vector<StaffSeat> staffSeats;

    ENGINE_RECORD(FacilitySlot, layoutCode, position, facility, seats, spriteSets, touchSize, category, staffSeats)
};

struct Placement {
    int code = 0;
    engine::Vector2 position;

    ENGINE_RECORD(Placement, code, position)
};

// The gauge of a delivery staff member, shown while that staff member is out.
struct DeliveryTimer {
    // Staff::Code of the delivery staff member.
    int staffCode = 0;
    engine::Vector2 position;

    ENGINE_RECORD(DeliveryTimer, staffCode, position)
};

struct EntranceLine {
    engine::Vector2 position;
    int capacity = -1;
    engine::Vector2 lineSpacing;
    std::optional<engine::Vector2> bookingPosition;

    ENGINE_RECORD(EntranceLine, position, capacity, lineSpacing, bookingPosition)
};

struct Area {
    Managed::AreaCode areaCode = Managed::AreaCode::None;
    engine::Vector2 position;
    engine::Vector2 size{10.0f, 20.0f};
    bool swipeToNextArea = true;
    LinkedAreas linkedArea;
    Gates gates;
    Grid grid;
    Zone positionableZone;
    std::vector<FacilitySlot> facilityLayouts;
    std::vector<Placement> placements;
    std::vector<DeliveryTimer> deliveryTimers;
    std::optional<EntranceLine> entranceLine;

    ENGINE_RECORD(Area, areaCode, position, size, swipeToNextArea, linkedArea, gates, grid, positionableZone,
                  facilityLayouts, placements, deliveryTimers, entranceLine)
};

// Where the play camera may go and how long its move between two areas takes.
struct Camera {
    float moveTime = 0.5f;
    Vantor::CameraUtility::Boundary boundary;

    ENGINE_RECORD(Camera, moveTime, boundary)
};

struct World {
    float taskInterval = 1.0f;
    // The catalogue keys of the areas' templates, in the order the world searches them.
    std::vector<std::string> areas;
    Camera camera;

    ENGINE_RECORD(World, taskInterval, areas, camera)
};

} // namespace WorldLayoutRecords
