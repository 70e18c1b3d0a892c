/*
 * Checks the geometry, gates, visitor queue and facility slots of the world's areas. The first
 * tests use components or plain objects on their own, while the last builds the app's storages and
 * a world and follows one slot as its facility changes. Objects that refer to each other are
 * created inside a `SpawnBatch`, and the checks start once that scope has closed.
 */
#include "scenes/WorldTestSupport.h"

#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/FlowerShop.h"
#include "game/scenes/world/area/GateContainer.h"
#include "game/scenes/world/area/Plaza.h"
#include "game/scenes/world/area/PositionableZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Managed::AreaCode;
using GateType = GateContainer::GateType;

class AreaPartsTest : public EngineTest {};

TEST_F(AreaPartsTest, TheRectangleHoldsItsEdgesAndTheSafeZoneExcludesItsUpperEdges) {
    engine::GameObject* go = nullptr;
    AreaLayout* layout = nullptr;
    PositionableZone* zone = nullptr;
    {
        // `goSafeZone` is assigned after the zone component is added, so both steps stay in one
        // batch and the link is in place when the batch ends.
        engine::SpawnBatch batch;
        go = engine::GameObject::Create("Area");
        go->transform().SetPosition({10.0f, -20.0f, 0.0f});
        layout = go->AddComponent<AreaLayout>();
        auto* safe = engine::GameObject::Create("Safe");
        safe->transform().SetPosition({1.0f, 2.0f, 0.0f});
        safe->transform().SetLocalScale({4.0f, 2.0f, 1.0f});
        zone = engine::GameObject::Create("Zone")->AddComponent<PositionableZone>();
        zone->goSafeZone = safe;
    }

    // The area stands at (10, -20) and reaches 5 to each side and 10 up and down, so x runs from 5
    // to 15 and y from -30 to -10. Both opposite corners count as inside, and the points just past
    // an edge do not.
    const struct {
        engine::Vector2 point;
        bool inArea;
    } area[] = {{{5.0f, -30.0f}, true}, {{15.0f, -10.0f}, true}, {{15.001f, -10.0f}, false}, {{10.0f, -30.01f}, false}};
    for (const auto& c : area)
        EXPECT_EQ(layout->Contains(c.point), c.inArea) << c.point.x << ", " << c.point.y;

    // The safe object's scale serves as its size: centre (1, 2) and scale (4, 2) give x from -1 to
    // 3 and y from 1 to 3. The lower edges belong to the zone, while x = 3 or y = 3 is already
    // outside.
    const struct {
        float x, y;
        bool safe;
    } zoneCases[] = {
        {-1.0f, 1.0f, true}, {2.999f, 2.999f, true}, {3.0f, 2.0f, false}, {0.0f, 3.0f, false}, {-1.001f, 2.0f, false}};
    for (const auto& c : zoneCases)
        EXPECT_EQ(zone->IsSafe(c.x, c.y), c.safe) << c.x << ", " << c.y;

    // The bounds stay where the object stood when it woke; the centre follows it.
    go->transform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(layout->Contains({15.0f, -10.0f}));
    EXPECT_EQ(layout->Center(), (engine::Vector2{0.0f, 0.0f}));

    // `down` is set before `right`, yet Plaza comes first in the result: the order is fixed by the
    // method and not by assignment, and directions left unset add no entry.
    AreaLayout::LinkedAreaCode links;
    links.down = AreaCode::Farm;
    links.right = AreaCode::Plaza;
    EXPECT_EQ(links.GetLinkedAreas(), (std::vector<AreaCode>{AreaCode::Plaza, AreaCode::Farm}));
}

TEST_F(AreaPartsTest, GatesFallBackToThePortalOfTheIndexAndDrawPortalsEvenly) {
    GateContainer gates;
    // Portal indices start at zero, so index 1 is the portal at x = 2 and index 3 is past the end.
    gates.trPortals = {{1, 0}, {2, 0}, {3, 0}};
    using Result = std::pair<bool, engine::Vector2>;
    EXPECT_EQ(gates.GetPosition(GateType::Entrance, false, 1), (Result{true, {2, 0}})) << "no entrance: the portal";
    // With neither an exit nor a fourth portal there is nothing to fall back to, and the answer is
    // false with a zero position.
    EXPECT_EQ(gates.GetPosition(GateType::Exit, false, 3), (Result{false, {0, 0}}));
    gates.trEntrance = engine::Vector2{9, 9};
    // Index 5 fits no portal, which shows that a set entrance is used without looking at the
    // index.
    EXPECT_EQ(gates.GetPosition(GateType::Entrance, false, 5), (Result{true, {9, 9}}));
    EXPECT_EQ(gates.GetPosition(GateType::Portal, false, 0), (Result{true, {1, 0}}));

    // With the random flag set, the index 0 no longer picks the portal. Each of the three should
    // come up about 1000 times in 3000 draws; the standard deviation is about 26, so a margin of
    // 150 leaves an even draw very unlikely to fail.
    std::map<float, int> drawn;
    for (int i = 0; i < 3000; ++i)
        ++drawn[gates.GetPosition(GateType::Portal, true, 0).second.x];
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& [x, count] : drawn)
        EXPECT_NEAR(count, 1000, 150) << x;

    EXPECT_EQ(gates.GetClosestPortalPosition(1.5f, 0.0f), (Result{true, {1, 0}})) << "the first wins a tie";
    // The y offset of 5 is the same for all three portals, so x decides: 0.4 to the portal at 3
    // against 0.6 to the one at 2.
    EXPECT_EQ(gates.GetClosestPortalPosition(2.6f, 5.0f), (Result{true, {3, 0}}));
    gates.trPortals.clear();
    // An empty list must be caught before a random index is drawn from it.
    EXPECT_EQ(gates.GetPosition(GateType::Portal, true, 0), (Result{false, {0, 0}}));
    EXPECT_EQ(gates.GetClosestPortalPosition(0.0f, 0.0f), (Result{false, {0, 0}}));
}

TEST_F(AreaPartsTest, AnAreaWithoutVisitorLogicQueuesAnyIdButNeverReleasesThem) {
    auto* plaza = engine::GameObject::Create("Plaza")->AddComponent<Plaza>();
    plaza->AddWaitingVisitors(Visitor::CallType::Manual, {5, 6, 601011});
    EXPECT_EQ(plaza->WaitingVisitorCount(), 3);
    EXPECT_FALSE(plaza->IsAvailableNewVisitor(0));
    // The task check is where waiting visitors could be let in; here the count stays at three,
    // including the ids 5 and 6.
    plaza->OnTimeToCheckTask();
    EXPECT_EQ(plaza->WaitingVisitorCount(), 3);
}

TEST_F(AreaPartsTest, ASlotThatStaysAfterpaymentIsListedOnceAndLeavesTheListWhenEmptied) {
    // The storages must exist before the world loads, since the slot's facility comes from them.
    WorldTestApp app;
    app.Build();
    WorldManager* world = nullptr;
    FacilityLayoutObject* slot = nullptr;
    {
        engine::SpawnBatch batch;
        world = engine::GameObject::Create("World")->AddComponent<WorldManager>();
        engine::GameObject::Create("Spawner")->AddComponent<FakeSpawner>();
        auto* slotObject = engine::GameObject::Create("Slot108");
        slot = slotObject->AddComponent<FacilityLayoutObject>();
        slot->layoutCode = FacilityLayout::Code::FS_PlantShelf;
        slot->facility = engine::GameObject::Create("Facility", slotObject)->AddComponent<FacilityObject>();
        auto* shop = engine::GameObject::Create("FlowerShop")->AddComponent<FlowerShop>();
        shop->facilityLayouts = {slot};
        world->areas = {shop};
    }
    world->Load();
    world->Initialize(AreaCode::FlowerShop);
    // Reads the world's list afresh at each call, so the checks below see changes without asking
    // for another load.
    const auto listed = [&] { return world->AfterpaymentLayouts(); };
    const std::vector<FacilityLayout::Code> plantShelf{FacilityLayout::Code::FS_PlantShelf};
    // Whether the slot starts with a facility depends on the stored start data, so the expected
    // list follows the slot's own state and the test holds in both cases.
    const bool startedSet = slot->IsValid();
    EXPECT_EQ(listed(), startedSet ? plantShelf : std::vector<FacilityLayout::Code>{});

    FacilityStorage& facilities = app.storages->Facility();
    ASSERT_TRUE(facilities.CollectFacility(FacilityLayout::Code::FS_PlantShelf, 300115, Managed::CollectHow::Test));
    EXPECT_TRUE(slot->IsAfterpaymentEnabled());
    // A second facility for the same slot is collected and then set. The slot stays in the list
    // through the change, and comparing with a one-element vector catches a second entry.
    ASSERT_TRUE(facilities.CollectFacility(FacilityLayout::Code::FS_PlantShelf, 300116, Managed::CollectHow::Test));
    ASSERT_TRUE(facilities.SetFacility(FacilityLayout::Code::FS_PlantShelf, 300116));
    EXPECT_EQ(listed(), plantShelf);
    // Facility id 0 empties the slot.
    ASSERT_TRUE(facilities.SetFacility(FacilityLayout::Code::FS_PlantShelf, 0));
    EXPECT_FALSE(slot->IsValid());
    EXPECT_TRUE(listed().empty());
}

} // namespace
