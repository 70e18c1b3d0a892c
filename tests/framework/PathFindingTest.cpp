#include "engine/EngineTestFixture.h"
#include "framework/PathGridSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Runtime.h"
#include "vantor/PathFinding/PathFinder.h"
#include "vantor/PathFinding/PathFinding2D.h"
#include "vantor/PathFinding/PathFindingGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace Vantor::PathFinding;
using engine::Vector2;
using Seconds = engine::Runtime::Seconds;

// A grid of unit cells whose bottom-left cell (0, 0) is centred on (0.5, 0.5), with blocks on the given cells.
class PathFindingTest : public EngineTest {
protected:
    PathFinding2D* MakeGrid(int width, int height, const std::vector<std::pair<int, int>>& blocked) {
        const PathGrid made = PathGrid::Make(width, height, blocked);
        grid = made.grid;
        return made.pathFinding;
    }

    static Vector2 Cell(int x, int y) { return PathGrid::Cell(x, y); }

    PathFindingGrid* grid = nullptr;
};

TEST_F(PathFindingTest, GridCellsAndNeighboursFollowTheAreaLayout) {
    MakeGrid(4, 3, {{2, 1}});
    ASSERT_EQ(grid->GridSizeX(), 4);
    ASSERT_EQ(grid->GridSizeY(), 3);
    EXPECT_FALSE(grid->Nodes()[2][1].walkable);
    EXPECT_TRUE(grid->Nodes()[1][1].walkable) << "a block blocks only the cells it overlaps";
    EXPECT_EQ(grid->Nodes()[3][2].worldPosition, Cell(3, 2));

    struct PointCase {
        Vector2 point;
        int x, y;
    };
    for (const PointCase& c :
         std::vector<PointCase>{{Cell(1, 2), 1, 2}, {{-5.0f, -5.0f}, 0, 0}, {{50.0f, 1.5f}, 3, 1}}) {
        const PathFindingNode* node = grid->NodeFromWorldPoint(c.point);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(std::make_pair(node->gridX, node->gridY), std::make_pair(c.x, c.y)) << c.point.x << "," << c.point.y;
    }

    const auto corner = grid->GetNeighbours(grid->Nodes()[0][0]);
    ASSERT_EQ(corner.size(), 3u);
    EXPECT_EQ(std::make_pair(corner[0]->gridX, corner[0]->gridY), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(corner[2]->gridX, corner[2]->gridY), std::make_pair(1, 1));
    EXPECT_EQ(grid->GetNeighbours(grid->Nodes()[1][1]).size(), 8u);
}

TEST_F(PathFindingTest, SearchFindsTheCheapestPathAndRefusesABlockedTarget) {
    PathFinding2D* finder = MakeGrid(6, 6, {{1, 0}, {0, 1}});
    EXPECT_EQ(PathFinding2D::GetDistance(grid->Nodes()[0][0], grid->Nodes()[3][1]), 34);

    struct Case {
        const char* name;
        Vector2 start, target;
        bool found;
        std::vector<Vector2> way;
    };
    const std::vector<Case> cases{
        {"an open path keeps every cell", Cell(2, 2), Cell(5, 3), true, {Cell(3, 3), Cell(4, 3), Cell(5, 3)}},
        {"a diagonal step squeezes between two blocked cells", Cell(0, 0), Cell(2, 2), true, {Cell(1, 1), Cell(2, 2)}},
        {"the same cell gives an empty way", Cell(4, 4), {4.7f, 4.2f}, true, {}},
        {"a blocked target is refused", Cell(3, 3), Cell(1, 0), false, {Cell(9, 9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathFinder::Way way;
        way.queue = {Cell(9, 9)};
        logLines.clear();
        EXPECT_EQ(finder->FindPath(c.start, c.target, way), c.found);
        EXPECT_EQ(std::vector<Vector2>(way.queue.begin(), way.queue.end()), c.way);
        if (!c.found) {
            EXPECT_TRUE(Logged("Unwalkable targetNode 입니다. target=(1.50, 0.50)"));
        }
    }
}

TEST_F(PathFindingTest, WalkerMovesAtTwiceItsSpeedPlusTheExtraAndTurnsOnlyWhenItsHeadingChanges) {
    PathFinding2D* finder = MakeGrid(12, 4, {});
    engine::GameObject* walkerObject = engine::GameObject::Create("Walker");
    walkerObject->transform().SetPosition({Cell(0, 1).x, Cell(0, 1).y, 3.0f});
    PathFinder* walker = walkerObject->AddComponent<PathFinder>();
    walker->SetPathFinding(finder);
    std::vector<Vantor::Utility::Direction2D> headings;
    walker->OnUpdateDirection.Subscribe([&](Vantor::Utility::Direction2D d) { headings.push_back(d); });

    int finished = 0;
    engine::Runtime::Step(Seconds(0.1));
    walker->Move(Cell(0, 1), Cell(10, 1), 1.0f, [&] { ++finished; });
    ASSERT_TRUE(walker->IsWalking());
    // The first step runs inside Move with the last frame's time; 1.1 units would pass the first waypoint, so the
    // walker stops on it and takes it off the way.
    EXPECT_EQ(walkerObject->transform().Position().x, Cell(1, 1).x);
    EXPECT_EQ(walker->CurrentWay().queue.size(), 9u);
    engine::Runtime::Step(Seconds(0.05));
    EXPECT_NEAR(walkerObject->transform().Position().x, Cell(1, 1).x + 0.55f, 1e-4f) << "11 units per second";
    EXPECT_EQ(walkerObject->transform().Position().z, 0.0f) << "the walker is brought to depth 0";

    engine::Runtime::RunUntil([&] { return finished > 0; }, 200, Seconds(0.05));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(walker->IsWalking());
    EXPECT_NEAR(walkerObject->transform().Position().x, Cell(10, 1).x, 1e-4f);
    ASSERT_EQ(headings.size(), 1u) << "a straight walk turns once";
    EXPECT_TRUE(headings[0].right);
    EXPECT_FALSE(headings[0].up || headings[0].down || headings[0].left);

    // A walk replaced by another never calls back; a walk to a blocked or same cell ends inside Move.
    int firstCallbacks = 0;
    int secondCallbacks = 0;
    walker->Move(Cell(10, 1), Cell(0, 1), 0.0f, [&] { ++firstCallbacks; });
    walker->Move(Cell(10, 1), Cell(10, 1), 0.0f, [&] { ++secondCallbacks; });
    EXPECT_EQ(secondCallbacks, 1);
    EXPECT_FALSE(walker->IsWalking());
    engine::Runtime::RunFrames(5);
    EXPECT_EQ(firstCallbacks, 0);

    walker->Move(Cell(10, 1), Cell(0, 1), 0.0f, [&] { ++firstCallbacks; });
    walker->StopMove();
    engine::Runtime::RunFrames(5);
    EXPECT_EQ(firstCallbacks, 0) << "a stopped walk does not call back";
}

// A walk that ends inside the call that starts it may start the next walk from its callback; the handle must name
// the walk that still runs, so it can be stopped and a later walk replaces it instead of walking beside it.
TEST_F(PathFindingTest, AWalkChainedFromAFinishCallbackKeepsItsHandle) {
    PathFinding2D* finder = MakeGrid(12, 4, {});
    engine::GameObject* walkerObject = engine::GameObject::Create("Walker");
    PathFinder* walker = walkerObject->AddComponent<PathFinder>();
    walker->SetPathFinding(finder);
    int thirdFinished = 0;
    // Two walks to the walker's own cell end at once; the third goes to the right end of the row.
    auto chain = [&] {
        const Vector2 from{walkerObject->transform().Position().x, walkerObject->transform().Position().y};
        walker->Move(from, from, 0.0f, [&, from] {
            walker->Move(from, from, 0.0f, [&, from] {
                walker->Move(from, Cell(10, 1), 0.0f, [&] { ++thirdFinished; });
            });
        });
    };
    const auto x = [&] { return walkerObject->transform().Position().x; };

    walkerObject->transform().SetPosition({Cell(5, 1).x, Cell(5, 1).y, 0.0f});
    engine::Runtime::Step(Seconds(0.05));
    chain();
    ASSERT_TRUE(walker->IsWalking()) << "the third walk runs";
    EXPECT_NEAR(x(), Cell(5, 1).x + 0.5f, 1e-4f) << "its first step ran inside the chain";
    walker->StopMove();
    EXPECT_FALSE(walker->IsWalking());
    engine::Runtime::RunFrames(5, Seconds(0.05));
    EXPECT_NEAR(x(), Cell(5, 1).x + 0.5f, 1e-4f) << "a stopped walk does not move the walker";
    EXPECT_EQ(thirdFinished, 0);

    // A new walk replaces the chained one: one routine moves the walker, 0.5 units a frame to the left.
    chain();
    ASSERT_TRUE(walker->IsWalking());
    const float before = x();
    int backFinished = 0;
    walker->Move(Vector2{before, Cell(5, 1).y}, Cell(0, 1), 0.0f, [&] { ++backFinished; });
    const float afterFirstStep = x();
    EXPECT_LT(afterFirstStep, before);
    engine::Runtime::Step(Seconds(0.05));
    EXPECT_NEAR(x(), afterFirstStep - 0.5f, 1e-4f) << "no second routine pulls the walker";
    engine::Runtime::RunUntil([&] { return backFinished > 0; }, 200, Seconds(0.05));
    EXPECT_EQ(backFinished, 1);
    EXPECT_NEAR(x(), Cell(0, 1).x, 1e-4f);
    engine::Runtime::RunFrames(5, Seconds(0.05));
    EXPECT_NEAR(x(), Cell(0, 1).x, 1e-4f);
    EXPECT_EQ(thirdFinished, 0) << "the replaced walk never calls back";
}

} // namespace
