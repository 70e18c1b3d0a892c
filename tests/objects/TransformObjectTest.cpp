/*
 * Tests the movement, scaling and begin and end handling that world objects share. Moves run frame
 * by frame and call back on arrival, but the ones with no distance or no duration finish inside
 * the call. A later move replaces the one before it and drops its callback. Begin activates an
 * object and places it, and End deactivates it and hands it back through the callback given to
 * Begin, so the pair must hold up when a pool reuses the object at once.
 */
#include "engine/EngineTestFixture.h"

#include "game/objects/SpriteObject.h"
#include "game/objects/TransformObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector2;

// Where a straight move ends: within the arrival distance of its target.
bool NearPoint(Vector2 a, Vector2 b) {
    // The squared length is compared, so 1e-4 allows a distance of 0.01 units. Moves are checked
    // this way and not for equality, because they may stop just short of the target.
    return (a - b).SqrMagnitude() < 1e-4f;
}

class TransformObjectTest : public EngineTest {
protected:
    TransformObject* Make(Vector2 at = {}) {
        auto* object = engine::GameObject::Create("Walker")->AddComponent<TransformObject>();
        object->SetPosition(at);
        return object;
    }
};

TEST_F(TransformObjectTest, AMoveToWhereTheObjectStandsCallsBackBeforeMoveReturns) {
    TransformObject* object = Make({2.0f, 3.0f});
    int finished = 0;
    // The callback runs before Move returns, so a caller must have its own state ready before it
    // makes the call.
    object->Move(1.0f, {2.0f, 3.0f}, [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(object->IsMoving());
}

TEST_F(TransformObjectTest, AMoveStepsTowardItsTargetEachFrameUntilItIsThere) {
    TransformObject* object = Make();
    engine::Runtime::Step();
    int finished = 0;
    // One world unit per second: the first step moves by the last frame's duration inside the call.
    object->Move(1.0f, {0.5f, 0.0f}, [&finished] { ++finished; });
    EXPECT_TRUE(object->IsMoving());
    EXPECT_GT(object->Position().x, 0.0f);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished > 0; }, 60));
    EXPECT_TRUE(NearPoint(object->Position(), {0.5f, 0.0f}));
    // Further frames after the arrival show that the callback is not repeated.
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(TransformObjectTest, ANewMoveReplacesTheRunningOneWithoutItsCallbackAndSpeedZeroNeverArrives) {
    TransformObject* object = Make();
    int first = 0;
    int second = 0;
    object->Move(1.0f, {5.0f, 0.0f}, [&first] { ++first; });
    object->Move(0.0f, {5.0f, 0.0f}, [&second] { ++second; });
    // The first move has already taken a step inside its call, so the object may have left the
    // origin. The position is read here instead of being assumed.
    const Vector2 held = object->Position();
    engine::Runtime::RunFrames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(object->Position(), held);
    // Speed zero counts as a move that is still running, so it ends only through StopMove or a new
    // move. StopMove ends it without the callback.
    EXPECT_TRUE(object->IsMoving());
    object->StopMove();
    EXPECT_FALSE(object->IsMoving());
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(second, 0);
}

TEST_F(TransformObjectTest, AParabolaRisesItsHeightAboveTheChordHalfWayAndLandsOnFinish) {
    TransformObject* object = Make();
    int finished = 0;
    // Thirty frames of 1/60 s: the fifteenth step is placed at half the duration.
    object->MoveParabola({0.0f, 0.0f}, {2.0f, 0.0f}, 1.5f, 0.5f, [&finished] { ++finished; });
    // The object is put on the start point inside the call, before a frame has run.
    EXPECT_EQ(object->Position(), (Vector2{0.0f, 0.0f}));
    engine::Runtime::RunFrames(15);
    // 15 of 30 frames is half the way: x is half of 2, and y is the full height of 1.5 because the
    // chord between the two points lies at 0.
    EXPECT_NEAR(object->Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(object->Position().y, 1.5f, 1e-3f);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished > 0; }, 60));
    // Exact equality holds here, unlike for Move, since the curve ends by placing the object on
    // the finish point.
    EXPECT_EQ(object->Position(), (Vector2{2.0f, 0.0f}));

    object->MoveParabola({0.0f, 0.0f}, {4.0f, 1.0f}, 1.0f, 0.0f, [&finished] { ++finished; });
    EXPECT_EQ(finished, 2) << "no duration lands inside the call";
    EXPECT_EQ(object->Position(), (Vector2{4.0f, 1.0f}));
}

TEST_F(TransformObjectTest, PositionsAndMovesGoThroughTheRigidBodyWhenThereIsOne) {
    auto* go = engine::GameObject::Create("Body");
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    auto* object = go->AddComponent<TransformObject>();
    object->SetPosition({1.0f, 1.0f});
    // The body's position is read with no frame in between, so SetPosition has to reach the body
    // directly.
    EXPECT_EQ(body->position(), (Vector2{1.0f, 1.0f}));
    int finished = 0;
    object->Move(10.0f, {2.0f, 1.0f}, [&finished] { ++finished; });
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return finished > 0; }, 60));
    EXPECT_TRUE(NearPoint(body->position(), {2.0f, 1.0f}));
}

TEST_F(TransformObjectTest, APunchStartsFromTheDefaultScaleSoPunchesNeverGrowTheObject) {
    TransformObject* object = Make();
    object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    object->PunchScale({0.5f, 0.5f, 0.0f}, 0.5f, 2, 1.0f);
    engine::Runtime::RunFrames(5);
    // Makes sure the first punch is caught in the middle. Otherwise the second would start from
    // the default scale anyway and the test would prove nothing.
    ASSERT_NE(object->transform().LocalScale().x, 1.0f);
    object->PunchScale({0.5f, 0.5f, 0.0f}, 0.5f, 2, 1.0f);
    // The second punch puts the default scale back inside the call. If it started from the changed
    // scale instead, it would return to that one, and repeated punches would add up.
    EXPECT_EQ(object->transform().LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    engine::Runtime::RunFrames(60);
    EXPECT_EQ(object->transform().LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

// Records where its object stood when it was enabled.
class EnableProbe : public engine::Component {
public:
    std::vector<engine::Vector3> seenAt;
    void OnEnable() override { seenAt.push_back(transform().Position()); }
};

TEST_F(TransformObjectTest, BeginActivatesThenPlacesAndEndHandsTheObjectBackOnce) {
    auto* go = engine::GameObject::Create("Pooled");
    auto* object = go->AddComponent<SpriteObject>();
    auto* probe = go->AddComponent<EnableProbe>();
    // Begin must find the object inactive for its activation to trigger OnEnable. The list is
    // cleared afterwards, so only the enabling done by Begin is recorded.
    go->SetActive(false);
    probe->seenAt.clear();
    std::vector<int> ended;
    object->Begin({1.0f, 2.0f, 7.0f}, [&ended](int id) { ended.push_back(id); });
    EXPECT_TRUE(go->activeSelf());
    ASSERT_EQ(probe->seenAt.size(), 1u);
    // Components that read their position in OnEnable see the old place, here the origin, and not
    // the begin point.
    EXPECT_EQ(probe->seenAt[0], (engine::Vector3{0.0f, 0.0f, 0.0f})) << "activated before it was placed";
    EXPECT_EQ(object->Position(), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(go->transform().Position().z, 0.0f) << "the begin point's z is ignored";
    object->End();
    object->End();
    EXPECT_FALSE(go->activeSelf());
    // Two End calls leave one entry, so the second finds the object no longer begun and does not
    // call back.
    EXPECT_EQ(ended, std::vector<int>{object->InstanceID()});

    // Begun again from inside its own end callback, as a pool that hands it straight out does.
    object->Begin({}, [object, &ended](int id) {
        ended.push_back(id);
        object->Begin({5.0f, 0.0f, 0.0f}, nullptr);
    });
    // The callback begins the object again while End is still running. It can only remain active
    // and begun if End deactivates it before calling back and changes nothing afterwards.
    object->End();
    EXPECT_TRUE(object->IsBegun());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(ended.size(), 2u);

    // Without an end callback it is only deactivated.
    object->End();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(ended.size(), 2u);
}

} // namespace
