/*
 * Builds the whole world from its shipped layout data and checks it against the data tables and
 * against itself. The fixture loads the assets, registers the layout builders, instantiates the
 * world and runs one frame so that placements are registered. The tests then go through the areas
 * and compare slots, placements, links, gates, grids and camera limits, mostly by collecting what
 * was built and what the tables demand into sets. The last test feeds in faulty layouts and checks
 * that nothing of them stays in the scene.
 */
#include "scenes/WorldTestSupport.h"

#include "game/objects/delivery/DeliveryTimerObject.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/objects/facility/PlacementObject.h"
#include "game/scenes/world/WorldLayout.h"
#include "game/scenes/world/WorldLayoutBuilder.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/FlowerShop.h"
#include "game/scenes/world/area/PositionableZone.h"
#include "game/tables/AppDefines.h"
#include "game/tables/defines/FacilityLayout.h"
#include "game/tables/defines/Placement.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/time/Runtime.h"
#include "vantor/Managed/CodeName.h"
#include "vantor/PathFinding/PathFinding2D.h"
#include "vantor/PathFinding/PathFindingGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using Managed::AreaCode;

// Every named placement code, each of which must have its point in the world.
std::set<int> AllPlacementCodes() {
    std::set<int> codes;
    for (int c = 1001; c <= 1012; ++c)
        codes.insert(c);
    // Both ends belong to the range. Taking them from the enumeration means that a code added
    // between them is demanded by the tests without a change here.
    for (int c = static_cast<int>(Placement::Code::DropPlacement_Start);
         c <= static_cast<int>(Placement::Code::DropPlacement_End); ++c)
        codes.insert(c);
    for (int c : {3001, 3002, 3003, 10001, 10002, 10003})
        codes.insert(c);
    return codes;
}

// Codes with a pool of points, drawn from at random; every other code names exactly one point.
bool IsPooled(int code) {
    return code == 10001 || code == 10002 || code == 10003;
}

class WorldLayoutContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
        // The assets come first because the world is instantiated from the asset catalogue, and
        // the builders must be registered before that as well. The ASSERT lines stop a test before
        // it uses a world that was not built.
        ASSERT_TRUE(engine::Assets::Initialize());
        WorldLayoutBuilder::Register();
        worldObject = WorldLayoutBuilder::Instantiate(std::string(WorldLayoutBuilder::WorldKey));
        ASSERT_NE(worldObject, nullptr);
        world = worldObject->GetComponent<WorldManager>();
        ASSERT_NE(world, nullptr);
        engine::Runtime::Step(); // the placements file themselves as they start
    }

    // Drops the depth, since the areas' rectangles are tested in the plane.
    static engine::Vector2 XY(const engine::Component& c) {
        const engine::Vector3 p = c.transform().Position();
        return {p.x, p.y};
    }

    WorldTestApp app;
    engine::GameObject* worldObject = nullptr;
    WorldManager* world = nullptr;
};

TEST_F(WorldLayoutContentTest, EveryAreaOfTheTableIsBuiltOnceWithItsOwnClassAndNoOther) {
    // Multisets keep duplicates, so an area built twice differs from a table that lists it once.
    // Plain sets would hide that.
    std::multiset<AreaCode> tableAreas, builtAreas;
    for (const auto& row : app.manager->Tables()->Area().GetList())
        tableAreas.insert(row->areaCode);
    for (Area* area : world->areas) {
        ASSERT_NE(area, nullptr);
        builtAreas.insert(area->AreaCode());
        ASSERT_NE(area->Layout(), nullptr);
        EXPECT_EQ(area->Layout()->AreaCode(), area->AreaCode());
        EXPECT_NE(area->PathFinding(), nullptr);
        EXPECT_NE(area->AreaPositionableZone(), nullptr);
        // Compares the object and not just its code, so the look-up must lead to this very area.
        EXPECT_EQ(world->GetArea(area->AreaCode()), area);
    }
    EXPECT_EQ(builtAreas, tableAreas);
    EXPECT_EQ(world->areas.front()->AreaCode(), AreaCode::FlowerShop);
}

TEST_F(WorldLayoutContentTest, EverySlotOfTheLayoutTableStandsInItsAreaAndTheAreasHoldNoOther) {
    for (Area* area : world->areas) {
        std::set<int> tableCodes, builtCodes;
        // An area without layout rows gets no list. Its set then stays empty, and the comparison
        // below demands that the area holds no slot either.
        if (const auto* list = app.manager->Tables()->FacilityLayout().GetList(area->AreaCode()))
            for (const auto& unit : *list)
                tableCodes.insert(static_cast<int>(unit->layoutCode));
        for (FacilityLayoutObject* slot : area->facilityLayouts) {
            ASSERT_NE(slot, nullptr);
            // The insertion reports false when the code is already there, which catches two slots
            // with one code that the later set comparison could not see.
            EXPECT_TRUE(builtCodes.insert(static_cast<int>(slot->LayoutCode())).second)
                << "slot " << static_cast<int>(slot->LayoutCode()) << " twice";
            EXPECT_NE(slot->Facility(), nullptr);
            // The area can be worked out from the slot's code alone, so this catches a slot that
            // was listed under the wrong area even if it stands in the right place.
            EXPECT_EQ(FacilityLayout::GetAreaCode(slot->LayoutCode()), area->AreaCode());
            EXPECT_TRUE(area->Layout()->Contains(XY(*slot))) << static_cast<int>(slot->LayoutCode());
        }
        EXPECT_EQ(builtCodes, tableCodes) << Managed::CodeName(area->AreaCode());
    }
    auto* shop = dynamic_cast<FlowerShop*>(world->GetArea(AreaCode::FlowerShop));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->SaleStands().size(), 6u);
    for (FSSaleStand* stand : shop->SaleStands()) {
        EXPECT_FALSE(stand->seats.empty());
        // One seat for visitors is enough. The others may belong to different owners, so the flag
        // is gathered over all seats and checked once per stand.
        bool visitorSeat = false;
        for (Seat* seat : stand->seats)
            visitorSeat = visitorSeat || seat->IsRightSeat(Seat::OwnerType::Visitor);
        EXPECT_TRUE(visitorSeat) << "a sale stand serves visitors";
    }
}

TEST_F(WorldLayoutContentTest, EveryPlacementCodeHasItsPointInsideAnAreaAndEveryDeliveryStaffMemberItsTimer) {
    const std::set<int> known = AllPlacementCodes();
    std::map<int, int> counts;
    for (PlacementObject* placement : engine::FindObjectsOfType<PlacementObject>()) {
        const int code = static_cast<int>(placement->PlacementCode());
        ++counts[code];
        EXPECT_TRUE(known.contains(code)) << code;
        // The owner is found through the object hierarchy here and through the coordinates further
        // down. Both have to name the same area, or a point would belong to one area and stand in
        // another.
        Area* area = placement->gameObject().GetComponentInParent<Area>();
        ASSERT_NE(area, nullptr) << code;
        EXPECT_TRUE(area->Layout()->Contains(placement->Position())) << code;
        EXPECT_EQ(world->GetArea(placement->Position().x, placement->Position().y), area) << code;
    }
    for (int code : known) {
        // Reading the map adds a zero for a code that was never seen, so a missing point fails
        // with its code in the message instead of raising an error.
        EXPECT_GE(counts[code], 1) << "no point for placement " << code;
        if (!IsPooled(code)) {
            EXPECT_EQ(counts[code], 1) << "placement " << code << " twice";
        }
        // Counting found the objects in the scene. This asks the world itself, which knows a
        // placement only after it has registered at its start.
        EXPECT_NE(world->GetPlacement(code), nullptr) << code;
    }
    for (Staff::Code staff :
         {Staff::Code::Cleaning, Staff::Code::PaymentCollection, Staff::Code::Promotion, Staff::Code::OrderProcessing,
          Staff::Code::Security, Staff::Code::FA_Delivery1, Staff::Code::FA_Delivery2, Staff::Code::AQ_Information,
          Staff::Code::AQ_Fishing1, Staff::Code::AQ_Fishing2, Staff::Code::AQ_Fishing3})
        EXPECT_NE(world->GetStaffSpawnPlacement(staff), nullptr) << static_cast<int>(staff);

    // One delivery timer per delivery staff member, initialised with the world.
    EXPECT_EQ(engine::FindObjectsOfType<DeliveryTimerObject>().size(), 2u);
    // The timers exist as objects before this call, but their state is checked only after the
    // world has been initialised.
    world->Initialize(AreaCode::FlowerShop);
    for (Staff::Code staff : {Staff::Code::FA_Delivery1, Staff::Code::FA_Delivery2}) {
        DeliveryTimerObject* timer = world->GetDeliveryTimer(staff);
        ASSERT_NE(timer, nullptr) << static_cast<int>(staff);
        EXPECT_TRUE(timer->IsInitialized());
        // The timer is matched by where it stands, so one that was built for the right staff
        // member but outside the farm would fail.
        EXPECT_EQ(world->GetArea(timer->transform().Position().x, timer->transform().Position().y),
                  world->GetArea(AreaCode::Farm));
    }
}

TEST_F(WorldLayoutContentTest, LinksGatesZonesAndGridsFitTheAreas) {
    for (Area* area : world->areas) {
        const AreaLayout& layout = *area->Layout();
        const std::string name = Managed::CodeName(area->AreaCode());
        // A neighbour lies exactly one area's width or height away and links back.
        const auto& links = layout.LinkedArea();
        // Each side holds the neighbour's code, the expected distance between the centres and a
        // pointer to the field that must link back. For the left side the neighbour's centre lies
        // one width to the left, and its right link has to name this area.
        const struct {
            AreaCode code;
            engine::Vector2 offset;
            AreaCode AreaLayout::LinkedAreaCode::*back;
        } sides[] = {{links.left, {-layout.Size().x, 0}, &AreaLayout::LinkedAreaCode::right},
                     {links.right, {layout.Size().x, 0}, &AreaLayout::LinkedAreaCode::left},
                     {links.up, {0, layout.Size().y}, &AreaLayout::LinkedAreaCode::down},
                     {links.down, {0, -layout.Size().y}, &AreaLayout::LinkedAreaCode::up}};
        for (const auto& side : sides) {
            if (side.code == AreaCode::None)
                continue;
            Area* other = world->GetArea(side.code);
            ASSERT_NE(other, nullptr) << name;
            EXPECT_EQ(other->Layout()->Center(), layout.Center() + side.offset) << name;
            EXPECT_EQ(other->Layout()->LinkedArea().*side.back, area->AreaCode()) << name;
        }
        // An area with no link at all would pass the loop above without a single check, so
        // reachability is asked for separately.
        EXPECT_FALSE(links.GetLinkedAreas().empty()) << name << " can be reached";

        // Gates lie inside the area on walkable cells of its grid.
        const GateContainer& gates = area->Gates();
        EXPECT_FALSE(gates.trPortals.empty()) << name;
        std::vector<engine::Vector2> points = gates.trPortals;
        // Entrance and exit are optional, whereas portals are required of every area. Those that
        // exist join the portals, so one loop can test all the gates.
        if (gates.trEntrance)
            points.push_back(*gates.trEntrance);
        if (gates.trExit)
            points.push_back(*gates.trExit);
        auto* grid = area->PathFinding()->Grid();
        ASSERT_NE(grid, nullptr) << name;
        EXPECT_GT(grid->GridSizeX() * grid->GridSizeY(), 0);
        for (engine::Vector2 p : points) {
            EXPECT_TRUE(layout.Contains(p)) << name;
            // A gate on a blocked cell would lie inside the area and still be useless, because no
            // path could start or end there.
            EXPECT_TRUE(grid->NodeFromWorldPoint(p)->walkable) << name << " gate " << p.x << ", " << p.y;
        }
        // The obstacles were in place when the grid was built.
        int blocked = 0;
        for (const auto& column : grid->Nodes())
            for (const auto& node : column)
                blocked += node.walkable ? 0 : 1;
        // A grid built before its obstacles would have no blocked cell at all, so a single one is
        // enough to prove the order.
        EXPECT_GT(blocked, 0) << name;

        // The safe zone lies within the area.
        const auto& rect = area->AreaPositionableZone()->SafeRect();
        EXPECT_GT(rect.width * rect.height, 0.0f) << name;
        // Two opposite corners are enough: when both lie in the area's upright rectangle, the
        // whole safe zone does.
        EXPECT_TRUE(layout.Contains({rect.xMin, rect.yMin})) << name;
        EXPECT_TRUE(layout.Contains({rect.xMin + rect.width, rect.yMin + rect.height})) << name;
    }
    // The visitors who come from the street have a way in and out.
    for (AreaCode code : {AreaCode::FlowerShop, AreaCode::Aquarium}) {
        // The first part of the answer says whether a gate was found. The position itself was
        // covered by the gate checks above.
        EXPECT_TRUE(world->GetGatePosition(code, GateContainer::GateType::Entrance, false, -1).first);
        EXPECT_TRUE(world->GetGatePosition(code, GateContainer::GateType::Exit, false, -1).first);
    }
    auto* shop = dynamic_cast<FlowerShop*>(world->GetArea(AreaCode::FlowerShop));
    ASSERT_NE(shop->EntranceLine(), nullptr);
    EXPECT_GT(shop->EntranceLine()->capacity, 0);
}

TEST_F(WorldLayoutContentTest, TheCameraMayReachEveryAreaAndTheTickKeepsItsSecond) {
    const auto* layout = worldObject->GetComponent<WorldLayout>();
    ASSERT_NE(layout, nullptr);
    const auto& camera = layout->Camera();
    EXPECT_GT(camera.moveTime, 0.0f);
    // These must hold before the ranges are read, since an axis that is not limited would make the
    // range checks below meaningless.
    ASSERT_TRUE(camera.boundary.useX);
    ASSERT_TRUE(camera.boundary.useY);
    for (Area* area : world->areas) {
        const engine::Vector2 c = area->Layout()->Center();
        // The centre is tested because the boundary limits where the camera stands, and a camera
        // at the centre shows the area.
        EXPECT_TRUE(camera.boundary.x.Contains(c.x) && camera.boundary.y.Contains(c.y))
            << Managed::CodeName(area->AreaCode());
    }
    EXPECT_FLOAT_EQ(world->taskInterval, 1.0f);
}

// Each area is one screen: the play camera's fit shows the whole rectangle of every area, edge to edge, on the
// portrait view, so nothing of an area is cut off and no neighbour shows beside it.
TEST_F(WorldLayoutContentTest, TheCameraFitShowsEveryAreaWhole) {
    // The ratio is width over height, 540 / 1080 = 0.5. The two fit constants must have the same
    // ratio, or the fit could not match the view in both directions at once.
    constexpr float portrait = 540.0f / 1080.0f;
    EXPECT_FLOAT_EQ(AppDefines::CAMERA_FIT_HORIZONTAL / AppDefines::CAMERA_FIT_VERTICAL, portrait);
    for (Area* area : world->areas) {
        const engine::Vector2 size = area->Layout()->Size();
        // Equality is needed in both directions: a larger area would be cut off at the edge, and a
        // smaller one would let its neighbour show.
        EXPECT_FLOAT_EQ(size.x, AppDefines::CAMERA_FIT_HORIZONTAL) << Managed::CodeName(area->AreaCode());
        EXPECT_FLOAT_EQ(size.y, AppDefines::CAMERA_FIT_VERTICAL) << Managed::CodeName(area->AreaCode());
    }
}

TEST_F(WorldLayoutContentTest, ABrokenLayoutBuildsNothingOfItself) {
    // The world from SetUp is standing already, so the counts are compared with these values and
    // not with zero.
    const size_t areasBefore = engine::FindObjectsOfType<Area>().size();
    const size_t placementsBefore = engine::FindObjectsOfType<PlacementObject>().size();
    // The cases fail at different depths: an unknown layer name, an area code given as text where
    // a number is used, a line the finished area cannot take, and a world whose first area is
    // valid while its second is not in the catalogue.
    const char* broken[][2] = {
        {"Area", R"({"areaCode": 1, "grid": {"obstacleLayer": "NoSuchLayer"}})"},
        {"Area", R"({"areaCode": "FlowerShop"})"},
        // Found wrong only once the area stands: a plaza has no entrance line.
        {"Area", R"({"areaCode": 3, "placements": [{"code": 10001, "position": {"x": 0, "y": 0}}],
                     "entranceLine": {"position": {"x": 0, "y": 0}}})"},
        {"World", R"({"areas": ["world/area/Plaza", "world/area/Nowhere"]})"},
    };
    for (const auto& [builder, params] : broken) {
        engine::ObjectTemplate objectTemplate;
        objectTemplate.builder = builder;
        objectTemplate.params = engine::JsonValue::parse(params);
        // A failed build has to answer with null even when part of it was already standing. The
        // parameters are printed to show which case broke the rule.
        EXPECT_EQ(engine::ObjectTemplates::Instantiate(objectTemplate), nullptr) << params;
    }
    // Destroyed objects may remain until the frame is over, so one frame passes before the areas
    // and placements are counted again.
    engine::Runtime::Step();
    EXPECT_EQ(engine::FindObjectsOfType<Area>().size(), areasBefore);
    EXPECT_EQ(engine::FindObjectsOfType<PlacementObject>().size(), placementsBefore);
    EXPECT_TRUE(Logged("no object template in the catalogue. key=world/area/Nowhere"));
}

} // namespace
