/*
 * Builds a small world of three adjoining areas and drives WorldManager through it, checking its
 * one-second tick, its area lookup, the switching of the current area and the choice of
 * placements. BuildWorld gives the tests a common start, and Initialize, subscriptions and
 * placements are added where a test needs them. Timed checks advance the Runtime in steps of 0.1
 * seconds, so tick counts can be compared exactly. Results are read from return values, events,
 * the captured log and the records kept by FakeSpawner.
 */
#include "scenes/WorldTestSupport.h"

#include "game/objects/facility/PlacementObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/Farm.h"
#include "game/scenes/world/area/FlowerWorkshop.h"
#include "game/scenes/world/area/Plaza.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "vantor/Camera/CameraController.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Managed::AreaCode;
using Seconds = engine::Runtime::Seconds;

// Counts the world ticks the way an area hears them.
class TickCounter : public engine::Component {
public:
    int ticks = 0;
    void OnEnable() override {
        // The event is reached through the class, not an instance, and the callback captures this,
        // so the subscription must be dropped when the component is disabled.
        _sub = engine::Subscription(WorldManager::OnTimeToCheckTask, [this] { ++ticks; });
    }
    void OnDisable() override { _sub.Reset(); }

private:
    engine::Subscription _sub;
};

class WorldManagerTest : public EngineTest {
protected:
    // T must be a component with an areaCode. The layout takes its code from there, so that
    // assignment can only follow the creation of T, while the size is already in place when T is
    // added.
    template <class T> T* MakeArea(engine::Vector2 center, engine::Vector2 size) {
        auto* go = engine::GameObject::Create("Area");
        go->transform().SetPosition({center.x, center.y, 0.0f});
        auto* layout = go->AddComponent<AreaLayout>();
        layout->size = size;
        auto* area = go->AddComponent<T>();
        layout->areaCode = area->areaCode;
        return area;
    }
    // Takes a plain int so that a test can use a numeric code directly. The code is assigned after
    // AddComponent, so nothing that runs while the component is being added sees it yet.
    PlacementObject* MakePlacement(int code, engine::Vector2 position) {
        auto* go = engine::GameObject::Create("Placement");
        go->transform().SetPosition({position.x, position.y, 0.0f});
        auto* placement = go->AddComponent<PlacementObject>();
        placement->placementCode = static_cast<Placement::Code>(code);
        return placement;
    }
    // Flower workshop, plaza and farm side by side, 10 wide, sharing the edges x = 5 and x = 15.
    void BuildWorld() {
        // The batch lives until the function returns, so the area list is filled and the counter
        // exists before it ends.
        engine::SpawnBatch batch;
        world = engine::GameObject::Create("World")->AddComponent<WorldManager>();
        spawner = engine::GameObject::Create("Spawner")->AddComponent<FakeSpawner>();
        workshop = MakeArea<FlowerWorkshop>({0, 0}, {10, 20});
        plaza = MakeArea<Plaza>({10, 0}, {10, 20});
        farm = MakeArea<Farm>({20, 0}, {10, 20});
        // The list order is also the search order: at x = 5 the workshop is found before the
        // plaza.
        world->areas = {workshop, plaza, farm};
        counter = engine::GameObject::Create("Counter")->AddComponent<TickCounter>();
    }

    // These stay null until BuildWorld runs, so a test must call it first.
    WorldManager* world = nullptr;
    FakeSpawner* spawner = nullptr;
    FlowerWorkshop* workshop = nullptr;
    Plaza* plaza = nullptr;
    Farm* farm = nullptr;
    TickCounter* counter = nullptr;
};

TEST_F(WorldManagerTest, TheTickIsRaisedInsideInitializeThenEverySecondOfGameTimeAndFreezesUnderTimeScaleZero) {
    BuildWorld();
    world->Initialize(AreaCode::FlowerShop);
    EXPECT_EQ(counter->ticks, 1) << "the first tick comes within the call";
    EXPECT_EQ(spawner->hiredStaffSpawns, 1);

    // Ticks fall on whole seconds after Initialize. The clock stops at 0.9 (still 1 tick), 1.1 (2
    // ticks) and 4.1, where seconds 2, 3 and 4 have brought the count to 5. Stopping between whole
    // seconds keeps rounding of the steps from tipping a result.
    engine::Runtime::RunFor(Seconds(0.9), Seconds(0.1));
    EXPECT_EQ(counter->ticks, 1);
    engine::Runtime::RunFor(Seconds(0.2), Seconds(0.1));
    EXPECT_EQ(counter->ticks, 2);
    engine::Runtime::RunFor(Seconds(3.0), Seconds(0.1));
    EXPECT_EQ(counter->ticks, 5);

    engine::Time::SetTimeScale(0.0f);
    engine::Runtime::RunFor(Seconds(10.0), Seconds(0.1));
    EXPECT_EQ(counter->ticks, 5) << "no tick while the game's time stands still";
    engine::Time::SetTimeScale(1.0f);
    // Game time resumes at 4.1: at 4.6 the fifth second is not yet reached, at 5.2 it is, which
    // gives exactly one tick.
    engine::Runtime::RunFor(Seconds(0.5), Seconds(0.1));
    EXPECT_EQ(counter->ticks, 5) << "and none is made up afterwards";
    engine::Runtime::RunFor(Seconds(0.6), Seconds(0.1));
    EXPECT_EQ(counter->ticks, 6);

    // The loop begun by Initialize is still running, so this call may only log. Game time then
    // goes from 5.2 to 6.2 and passes second 6 once.
    world->StartTask(1.0f);
    EXPECT_TRUE(Logged("WorldManager::StartTask: 이미 코루틴이 진행되고 있음."));
    engine::Runtime::RunFor(Seconds(1.0), Seconds(0.1));
    EXPECT_EQ(counter->ticks, 7) << "a refused second start adds no second tick";
}

TEST_F(WorldManagerTest, APointOnASharedEdgeBelongsToTheAreaListedFirst) {
    BuildWorld();
    struct Case {
        engine::Vector2 point;
        Area* expected;
    };
    // The workshop spans x from -5 to 5 and y from -10 to 10, and its borders count as inside. The
    // points at x = 5 and x = 15 lie in two areas and go to the earlier one, while 25.01 is past
    // the farm and yields null.
    const Case cases[] = {
        {{5.0f, 0.0f}, workshop}, {{15.0f, 10.0f}, plaza}, {{-5.0f, -10.0f}, workshop},
        {{25.0f, 10.0f}, farm},   {{5.01f, 0.0f}, plaza},  {{25.01f, 0.0f}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world->GetArea(c.point.x, c.point.y), c.expected) << c.point.x << ", " << c.point.y;
    EXPECT_TRUE(Logged("WorldManager::GetArea: 해당 지역이 없음. position=(25.01, 0.00)"));

    world->areas = {plaza, workshop, farm};
    EXPECT_EQ(world->GetArea(5.0f, 0.0f), plaza) << "the order of the list decides";

    EXPECT_EQ(world->GetArea(AreaCode::Desert), nullptr);
    EXPECT_TRUE(Logged("WorldManager::GetArea: 해당 지역이 없음. areaCode=Desert"));
    EXPECT_EQ(world->GetAreaCenter(AreaCode::Farm), (engine::Vector2{20.0f, 0.0f}));
    // The fallback for an area not in the list is the origin, which here is also the workshop's
    // centre, so the position alone does not show that the lookup failed.
    EXPECT_EQ(world->GetAreaCenter(AreaCode::Desert), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(WorldManagerTest, TheCurrentAreaChangesOnceWithItsLogAndEventAndFollowsTheCameraMoves) {
    BuildWorld();
    std::vector<AreaCode> raised;
    // Subscribed before Initialize, so the empty list below also shows that setting the first area
    // raises no event.
    engine::Subscription sub(WorldManager::OnUpdateArea, [&](AreaCode code) { raised.push_back(code); });

    world->Initialize(AreaCode::FlowerShop);
    world->SetCurrentArea(AreaCode::FlowerShop);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(Logged("지역 변경"));

    // The end of a camera move selects the area under the camera: x = 12 lies in the plaza's range
    // of 5 to 15.
    Vantor::CameraUtility::CameraController::OnCameraMoveRoutineEnd.Invoke({12.0f, 3.0f, -10.0f});
    EXPECT_EQ(world->CurrentArea(), AreaCode::Plaza);
    EXPECT_TRUE(Logged("WorldManager::SetCurrentArea: 지역 변경. FlowerShop -> Plaza"));
    world->JumpToTargetArea(AreaCode::Farm);
    EXPECT_EQ(raised, (std::vector<AreaCode>{AreaCode::Plaza, AreaCode::Farm}));

    // A slot code outside every area's range moves nothing.
    world->FocusFacility(99, true);
    EXPECT_EQ(world->CurrentArea(), AreaCode::Farm);

    // The spawner has no position for this code yet, so the call logs and keeps the area. With (1,
    // 2) set, the workshop becomes current, and the single entry in punched shows that the failed
    // call punched nobody.
    world->FocusStaff(Staff::Code::Cleaning, true);
    EXPECT_TRUE(Logged("WorldManager::FocusStaff: 해당 직원을 못 찾았습니다. staffCode=1"));
    EXPECT_EQ(world->CurrentArea(), AreaCode::Farm);
    spawner->staff[Staff::Code::Cleaning] = {1.0f, 2.0f};
    world->FocusStaff(Staff::Code::Cleaning, true);
    EXPECT_EQ(world->CurrentArea(), AreaCode::FlowerWorkshop);
    EXPECT_EQ(spawner->punched, (std::vector<Staff::Code>{Staff::Code::Cleaning}));
}

TEST_F(WorldManagerTest, PooledPlacementsAreDrawnEvenlyAndTheNearestDropPlacementWinsWithTheLowerCodeOnATie) {
    BuildWorld();
    PlacementObject* garbage[] = {MakePlacement(10001, {1, 1}), MakePlacement(10001, {2, 2}),
                                  MakePlacement(10001, {3, 3})};
    // Both lie at distance 1 from the origin, and the higher code is made first, so picking the
    // first one created would return 2005 and fail. From (-0.9, 0) the distances are 0.1 and 1.9,
    // and 2005 wins.
    MakePlacement(2005, {-1.0f, 0.0f});
    MakePlacement(2003, {1.0f, 0.0f});
    MakePlacement(1001, {7.0f, 7.0f});
    engine::Runtime::Step();

    EXPECT_EQ(world->GetClosestDropPlacement(0.0f, 0.0f), 2003);
    EXPECT_EQ(world->GetClosestDropPlacement(-0.9f, 0.0f), 2005);
    EXPECT_EQ(world->GetStaffSpawnPlacement(Staff::Code::Cleaning)->Position(), (engine::Vector2{7.0f, 7.0f}));

    std::map<PlacementObject*, int> drawn;
    // Each of the three should come up about 1000 times. The standard deviation is the root of
    // 3000 * 1/3 * 2/3, about 26, so the margin of 150 is nearly six deviations and chance alone
    // hardly ever fails the test. A null or foreign result would show up as a key of its own.
    for (int i = 0; i < 3000; ++i)
        ++drawn[world->GetPlacement(10001)];
    ASSERT_EQ(drawn.size(), 3u);
    for (PlacementObject* p : garbage)
        EXPECT_NEAR(drawn[p], 1000, 150);

    EXPECT_EQ(world->GetPlacement(10002), nullptr);
    // A missing placement gives the origin plus a log line, whereas GetPlacement gives null, so
    // only the latter lets a caller detect the miss by value.
    EXPECT_EQ(world->GetPlacementPosition(10002), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(Logged("WorldManager::GetPlacementPosition: 위치를 찾을 수 없음. placementCode=10002"));
    for (int i = 0; i < 50; ++i) {
        const engine::Vector2 p = world->GetRandomPlacementPosition(1001, WorldManager::RANDOM_RADIUS);
        EXPECT_LE((p - engine::Vector2{7.0f, 7.0f}).Magnitude(), WorldManager::RANDOM_RADIUS + 1e-5f);
    }
}

TEST_F(WorldManagerTest, WithoutDropPlacementsTheClosestIsNone) {
    BuildWorld();
    // Zero means that no drop placement exists, so a caller has to test for it before using the
    // result as a code.
    EXPECT_EQ(world->GetClosestDropPlacement(0.0f, 0.0f), 0);
}

} // namespace
