/*
 * Tests a sprite object that walks over a path grid, turns its sprites to face its way and gives
 * access to its sprite sets. A walker needs its grid and its speed set before it is told to move;
 * the move then advances frame by frame and reports its end through a callback. Objects are put
 * together inside a spawn batch, so that a path finder can be assigned as if it came from the
 * template. That assignment decides whether walking also flips the sprites.
 */
#include "engine/EngineTestFixture.h"
#include "framework/PathGridSupport.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/SpriteObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/time/Runtime.h"
#include "vantor/PathFinding/PathFinder.h"
#include "vantor/PathFinding/PathFinding2D.h"
#include "vantor/PathFinding/PathFindingGrid.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::Vector2;

// Where a straight leg ends: within the arrival distance of its target.
bool Near(Vector2 a, Vector2 b) {
    // Compares squared lengths, so 1e-4 stands for a distance of 0.01 units.
    return (a - b).SqrMagnitude() < 1e-4f;
}

// A walker on a grid of unit cells.
class SpriteObjectTest : public EngineTest {
protected:
    static Vantor::PathFinding::PathFinding2D* MakeGrid(int width, int height,
                                                        const std::vector<std::pair<int, int>>& blocked) {
        return PathGrid::Make(width, height, blocked).pathFinding;
    }

    // A walker with one sprite set and a path finder on its own object, assembled as a template builds it.
    SpriteObject* MakeWalker(Vector2 at, bool pathFinderInTemplate = false) {
        // The batch stays open until the return, so the optional path finder below is assigned
        // while the object is still being assembled.
        engine::SpawnBatch batch;
        auto* go = engine::GameObject::Create("Walker");
        go->transform().SetPosition({at.x, at.y, 0.0f});
        auto* object = go->AddComponent<SpriteObject>();
        go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<SpriteComponentSet>();
        auto* finder = go->AddComponent<Vantor::PathFinding::PathFinder>();
        // The finder component is added in both cases; only the assignment to the field differs.
        // Left unset, the walker flips as it goes, as the facing test shows.
        if (pathFinderInTemplate)
            object->pathFinder = finder;
        return object;
    }

    static Vector2 Cell(int x, int y) { return PathGrid::Cell(x, y); }
};

TEST_F(SpriteObjectTest, TheTwoLegWalkToAnUnwalkableCellGoesStraightToItAtTheWalkingSpeed) {
    auto* grid = MakeGrid(6, 3, {{4, 1}});
    SpriteObject* walker = MakeWalker(Cell(1, 1));
    walker->SetPathFinding(grid);
    walker->Initialize(2.0f);
    // A frame has to pass first, because the walk takes its first step inside the call and uses
    // the last frame's duration.
    engine::Runtime::Step();
    int finished = 0;
    // The extra 0.5 scales the speed: 2 + 2 * 0.5 = 3 units per second, or 0.05 units in a frame
    // of 1/60 s. The target is three cells away, so the walk takes about one second.
    walker->MoveWithPathFinder({Cell(4, 1).x, Cell(4, 1).y, 9.0f}, 0.5f, [&finished] { ++finished; });
    EXPECT_EQ(finished, 0);
    // No path: the straight leg starts inside the call at 2 + 2 * 0.5 units per second.
    EXPECT_NEAR(walker->Position().x, Cell(1, 1).x + 3.0f / 60.0f, 1e-4f);
    EXPECT_EQ(walker->Position().y, Cell(1, 1).y);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished > 0; }, 120));
    EXPECT_TRUE(Near(walker->Position(), Cell(4, 1)));
}

TEST_F(SpriteObjectTest, WithoutAPathFinderTheWalkDoesNothingAndNeverCallsBack) {
    // The object has neither a path finder nor a grid. A caller that waits for the callback would
    // wait for good, since the request is dropped without a report.
    auto* object = engine::GameObject::Create("Still")->AddComponent<SpriteObject>();
    int finished = 0;
    object->MoveWithPathFinder({3.0f, 0.0f, 0.0f}, 0.0f, [&finished] { ++finished; });
    engine::Runtime::RunFrames(10);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(object->Position(), (Vector2{0.0f, 0.0f}));
}

TEST_F(SpriteObjectTest, AWalkerFlipsItsSpritesWhileGoingRightAndKeepsTheFlipOnVerticalSegments) {
    auto* grid = MakeGrid(5, 5, {});
    SpriteObject* walker = MakeWalker(Cell(0, 0));
    walker->SetPathFinding(grid);
    walker->Initialize(3.0f);
    auto* renderer = walker->gameObject().GetComponent<engine::SpriteRenderer>();
    int finished = 0;
    // The three walks go right, up and left in turn, each starting where the last one ended. The
    // shared counter tells which of them has finished.
    walker->MoveWithPathFinder({Cell(3, 0).x, Cell(3, 0).y, 0.0f}, 0.0f, [&finished] { ++finished; });
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished == 1; }, 300));
    EXPECT_TRUE(renderer->flipX()) << "flipped while walking right";
    // Only y changes on this walk, so there is no horizontal direction to choose a flip from and
    // the earlier one has to survive.
    walker->MoveWithPathFinder({Cell(3, 3).x, Cell(3, 3).y, 0.0f}, 0.0f, [&finished] { ++finished; });
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished == 2; }, 300));
    EXPECT_TRUE(renderer->flipX()) << "straight up keeps the last flip";
    walker->MoveWithPathFinder({Cell(0, 3).x, Cell(0, 3).y, 0.0f}, 0.0f, [&finished] { ++finished; });
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished == 3; }, 300));
    EXPECT_FALSE(renderer->flipX()) << "facing left again, unflipped";

    // A path finder set in the template walks the object without turning it.
    SpriteObject* fixed = MakeWalker(Cell(0, 1), true);
    fixed->SetPathFinding(grid);
    fixed->Initialize(3.0f);
    fixed->MoveWithPathFinder({Cell(4, 1).x, Cell(4, 1).y, 0.0f}, 0.0f, [&finished] { ++finished; });
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished == 4; }, 300));
    // It walked right from column 0 to column 4, which would have flipped the first walker, so an
    // unflipped renderer shows that the template's finder leaves the facing alone.
    EXPECT_FALSE(fixed->gameObject().GetComponent<engine::SpriteRenderer>()->flipX());
}

TEST_F(SpriteObjectTest, AnEmptySetListTakesTheObjectsOwnSetAndAnIndexOutsideItIsLogged) {
    SpriteObject* walker = MakeWalker({});
    // MakeWalker never fills the list, so the single entry is the set found on the object itself.
    // Index 0 is then the only valid one, and 1 is already outside.
    ASSERT_EQ(walker->SpriteSetCount(), 1);
    EXPECT_EQ(walker->MainSpriteSet(), walker->gameObject().GetComponent<SpriteComponentSet>());
    EXPECT_EQ(walker->GetSpriteComponentSet(1), nullptr);
    EXPECT_TRUE(Logged("Walker::GetSpriteComponentSet: Can't find sprite set. index=1"));
    walker->FlipX(true);
    EXPECT_TRUE(walker->MainSpriteSet()->GetFlipX());
}

} // namespace
