/*
 * Tests the behaviour that walks an object to a point in its own area or in another one. The
 * fixture builds two areas and a walker with path finder and behaviour container; Start sets the
 * parameters, begins the walk and records the area change and the end code. Across areas the walk
 * goes to a portal, fades out, jumps to a portal of the target area, fades in and walks on. The
 * tests step the engine by frames and check position, alpha and results between steps, so timing
 * matters as much as the outcome.
 */
#include "scenes/WorldTestSupport.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/SpriteObject.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/MoveToTarget.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/FlowerWorkshop.h"
#include "game/scenes/world/area/Plaza.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "vantor/PathFinding/PathFinder.h"
#include "vantor/PathFinding/PathFinding2D.h"
#include "vantor/PathFinding/PathFindingGrid.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using Managed::AreaCode;
using Result = CharacterBehavior::Result;

// What a character hears from its behaviours and its walk, with the frame each came in.
// Where a straight leg ends: within the arrival distance of its target.
bool Near(Vector2 a, Vector2 b) {
    // The limit applies to the squared length, so it stands for a distance of 0.01: a gap of 0.005
    // gives 0.000025 and passes, a gap of 0.02 gives 0.0004 and fails.
    return (a - b).SqrMagnitude() < 1e-4f;
}

// An entry is the frame count, a space and the event, as in "57 area 3" for a change to the plaza
// in frame 57.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& what) { lines.push_back(std::to_string(engine::Time::FrameCount()) + " " + what); }
};

// The flower workshop (centre (0, 0)) and the plaza (centre (20, 0)), each with portals on both sides; the plaza
// has a path-finding grid of its own.
class MoveToTargetTest : public EngineTest {
protected:
    template <class T> T* MakeArea(Vector2 center, std::vector<Vector2> portals, bool withGrid) {
        auto* go = engine::GameObject::Create("Area");
        go->transform().SetPosition({center.x, center.y, 0.0f});
        auto* layout = go->AddComponent<AreaLayout>();
        layout->size = {10.0f, 10.0f};
        if (withGrid) {
            auto* grid = go->AddComponent<Vantor::PathFinding::PathFindingGrid>();
            // Nodes of radius 0.5 are one unit across, so the 10 by 10 field is ten nodes wide and
            // ten high.
            grid->gridWorldSize = {10.0f, 10.0f};
            grid->nodeRadius = 0.5f;
            go->AddComponent<Vantor::PathFinding::PathFinding2D>();
        }
        auto* area = go->AddComponent<T>();
        // The area type brings its own code, and the layout takes it over so that both name the
        // same area.
        layout->areaCode = area->areaCode;
        area->gateContainer.trPortals = std::move(portals);
        return area;
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::SpawnBatch batch;
        world = engine::GameObject::Create("World")->AddComponent<WorldManager>();
        engine::GameObject::Create("Spawner")->AddComponent<FakeSpawner>();
        workshop = MakeArea<FlowerWorkshop>({0.0f, 0.0f}, {{-4.0f, 0.0f}, {4.0f, 0.0f}}, false);
        plaza = MakeArea<Plaza>({20.0f, 0.0f}, {{16.0f, 1.0f}, {24.0f, 0.0f}}, true);
        world->areas = {workshop, plaza};

        auto* go = engine::GameObject::Create("Walker");
        walker = go->AddComponent<SpriteObject>();
        go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<SpriteComponentSet>();
        finder = go->AddComponent<Vantor::PathFinding::PathFinder>();
        move = go->AddComponent<MoveToTarget>();
        container = go->AddComponent<BehaviorContainer>();
    }

    // Place the walker before calling this, as the walk sets out from where it stands. The area
    // callback travels with the parameters and the end callback with Begin. Results and journal
    // are not cleared here, so a test that starts a second walk must clear what it wants to check
    // anew.
    void Start(AreaCode from, AreaCode to, Vector2 target, float speed = 4.0f) {
        walker->Initialize(speed);
        move->SetBehaviorParameters(from, to, target, 0.0f, [this](AreaCode area) {
            journal.Add("area " + std::to_string(static_cast<int>(area)));
            // Position and alpha are taken inside the callback, because both change again in the
            // frames that follow.
            changedAt = walker->Position();
            alphaAtChange = walker->gameObject().GetComponent<engine::SpriteRenderer>()->alpha();
        });
        move->Begin(walker, [this](std::int32_t code, const std::any& params) {
            results.push_back(static_cast<Result>(code));
            EXPECT_FALSE(params.has_value());
            journal.Add("end " + std::to_string(code));
        });
    }

    float Alpha() const { return walker->gameObject().GetComponent<engine::SpriteRenderer>()->alpha(); }

    WorldManager* world = nullptr;
    FlowerWorkshop* workshop = nullptr;
    Plaza* plaza = nullptr;
    SpriteObject* walker = nullptr;
    Vantor::PathFinding::PathFinder* finder = nullptr;
    MoveToTarget* move = nullptr;
    BehaviorContainer* container = nullptr;
    std::vector<Result> results;
    Journal journal;
    Vector2 changedAt{};
    // Lies outside the alpha range, so a change that never came cannot pass for a completed fade
    // to 0.
    float alphaAtChange = -1.0f;
};

TEST_F(MoveToTargetTest, TheContainerFindsTheWalkByItsHandleAndLogsAnIdNoBehaviourCarries) {
    // The type handle and the class must lead to the same component.
    EXPECT_EQ(container->GetBehavior(CharacterBehavior::Type::MoveToTarget), move);
    EXPECT_EQ(container->GetBehavior<MoveToTarget>(), move);
    EXPECT_EQ(container->GetBehavior(9), nullptr);
    EXPECT_TRUE(Logged("BehaviorContainer::GetBehavior: Can't find handle. id(9)."));
    container->StopAllBehaviors();
    EXPECT_TRUE(results.empty()) << "behaviours never begun call nothing back";
}

TEST_F(MoveToTargetTest, AWalkToTheOwnersOwnSpotEndsWithSuccessInTheFrameAfterBegin) {
    walker->SetPosition({1.0f, 1.0f});
    Start(AreaCode::FlowerWorkshop, AreaCode::FlowerWorkshop, {1.0f, 1.0f});
    EXPECT_TRUE(move->IsOnLive());
    EXPECT_TRUE(results.empty()) << "the first step runs one frame later";
    // Begin only sets the walk up. This frame runs its first step, which finds the walker on its
    // target already and ends at once.
    engine::Runtime::Step();
    ASSERT_EQ(results, std::vector<Result>{Result::Success});
    // The end does not reset the step, so the last one reached can still be read after the
    // behaviour has stopped being live.
    EXPECT_EQ(move->CurrentStep(), MoveToTarget::Flow::MoveToTargetPosition);
    EXPECT_FALSE(move->IsOnLive());
}

TEST_F(MoveToTargetTest, AWalkWithinAnAreaGoesStraightToATargetOffTheGrid) {
    walker->SetPosition({0.0f, 0.0f});
    Start(AreaCode::FlowerWorkshop, AreaCode::FlowerWorkshop, {2.0f, 0.0f});
    // Two units at speed 4 take half a second, about 30 frames, so 120 leaves ample room.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return !results.empty(); }, 120));
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_TRUE(Near(walker->Position(), {2.0f, 0.0f}));
    EXPECT_EQ(Alpha(), 1.0f) << "no fade within an area";
}

TEST_F(MoveToTargetTest, AWalkAcrossAreasLeavesByThePortalFacingTheTargetAreaAndFadesThroughIt) {
    walker->SetPosition({0.0f, 0.0f});
    Start(AreaCode::FlowerWorkshop, AreaCode::Plaza, {20.0f, 2.0f}, 8.0f);
    EXPECT_EQ(move->CurrentStep(), MoveToTarget::Flow::None);
    engine::Runtime::Step();
    EXPECT_EQ(move->CurrentStep(), MoveToTarget::Flow::MoveToStartingAreaGate);

    // The workshop's portal nearest the plaza's centre is (4, 0); the walk fades out there.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Near(walker->Position(), {4.0f, 0.0f}); }, 120));
    // The frame count at the portal is the base for the timing bounds below.
    const uint64_t arrived = engine::Time::FrameCount();
    // Ten frames are a third of the fade, enough for alpha to have dropped while the jump is still
    // to come.
    engine::Runtime::RunFrames(10);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(Near(walker->Position(), {4.0f, 0.0f})) << "it waits at the portal while it fades";

    // Half a second of fading, one frame, then the jump to the plaza's portal nearest the workshop's centre.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return !journal.lines.empty(); }, 120));
    const uint64_t changed = engine::Time::FrameCount();
    // The arrival is confirmed on the next step, the fade waits 30 frames of 1/60 s, the step comes one frame later.
    EXPECT_GE(changed - arrived, 31u);
    // Thirty frames of fading and the one after them give the lower bound of 31. The upper bound
    // of 34 leaves a few frames for the walk to notice its arrival, since Near can hold slightly
    // before that.
    EXPECT_LE(changed - arrived, 34u);
    // Seen from the workshop's centre the squared distance is 257 to (16, 1) and 576 to (24, 0),
    // so the first portal is chosen.
    EXPECT_EQ(changedAt, (Vector2{16.0f, 1.0f}));
    EXPECT_EQ(alphaAtChange, 0.0f) << "the area changes as the fade in begins, before the walk in the new area";
    EXPECT_EQ(move->CurrentStep(), MoveToTarget::Flow::MoveToTargetAreaGate);
    EXPECT_EQ(finder->GetPathFinding(), plaza->PathFinding());
    // Rules out that the comparison above held only because both sides were null.
    ASSERT_NE(plaza->PathFinding(), nullptr);

    engine::Runtime::RunFrames(10);
    EXPECT_EQ(walker->Position(), (Vector2{16.0f, 1.0f})) << "it fades in on the portal before it walks on";
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return !results.empty(); }, 300));
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_TRUE(Near(walker->Position(), {20.0f, 2.0f}));
    EXPECT_EQ(Alpha(), 1.0f);
    // One area change and one end, so neither callback ran twice.
    EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(MoveToTargetTest, AnAreaWithoutPortalsEndsTheWalkWithNoGateAndNoMovement) {
    workshop->gateContainer.trPortals.clear();
    walker->SetPosition({1.0f, 0.0f});
    Start(AreaCode::FlowerWorkshop, AreaCode::Plaza, {20.0f, 0.0f});
    // The missing portal is found in the walk's first step, before any movement, so two frames are
    // enough.
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(results, std::vector<Result>{Result::NoGate});
    EXPECT_TRUE(Logged("Walker::MoveToStartingAreaGate: 해당 지역에 포탈이 없음 - area(2)"));
    // A walk that went on regardless would cover two units in these 30 frames at speed 4, which
    // the position check would show.
    engine::Runtime::RunFrames(30);
    EXPECT_EQ(walker->Position(), (Vector2{1.0f, 0.0f}));

    // Without this the wait below would return at once on the first walk's result.
    results.clear();
    // Now the starting area has a portal and the target area has none, so the walk gets past its
    // first step and fails in the one that looks for the plaza's gate.
    workshop->gateContainer.trPortals = {{4.0f, 0.0f}};
    plaza->gateContainer.trPortals.clear();
    Start(AreaCode::FlowerWorkshop, AreaCode::Plaza, {20.0f, 0.0f});
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return !results.empty(); }, 300));
    EXPECT_EQ(results, std::vector<Result>{Result::NoGate});
    EXPECT_TRUE(Logged("Walker::MoveToTargetAreaGate: 해당 지역에 포탈이 없음 - area(3)"));
}

TEST_F(MoveToTargetTest, AStoppedWalkReportsStopedByCommandOnceAndItsLateArrivalEndsNothing) {
    walker->SetPosition({20.5f, 0.5f});
    Start(AreaCode::Plaza, AreaCode::Plaza, {23.5f, 0.5f}, 1.0f);
    // The walk's first step runs a frame after Begin, so the plaza's grid is in place before the
    // walker moves.
    walker->SetPathFinding(plaza->PathFinding());
    // Five frames at speed 1 cover about 0.08 of the 3 units, so the stop falls in the middle of
    // the walk.
    engine::Runtime::RunFrames(5);
    ASSERT_TRUE(finder->IsWalking());
    move->Stop();
    EXPECT_EQ(results, std::vector<Result>{Result::StopedByCommand});

    // The path walk goes on to its end and its straight leg arrives after the behaviour ended: ignored.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Near(walker->Position(), {23.5f, 0.5f}); }, 600));
    // Gives a late arrival callback time to come in before the results are checked to be
    // unchanged.
    engine::Runtime::RunFrames(5);
    EXPECT_EQ(results, std::vector<Result>{Result::StopedByCommand});

    // A stop after the end still reports, to the callback of the last Begin.
    move->Stop();
    EXPECT_EQ(results, (std::vector<Result>{Result::StopedByCommand, Result::StopedByCommand}));
}

} // namespace
