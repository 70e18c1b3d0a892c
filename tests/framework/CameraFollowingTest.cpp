/*
 * Checks a component that eases a camera toward its target's position plus an offset, by one
 * spherical interpolation step each frame. The fixture keeps camera, target and follower on three
 * separate objects; tests place the first two, hand them to the follower and step the runtime,
 * which does the moving. Positions have to be in place before Set is called, because Set takes the
 * offset from them. Slerp is also tested alone, and one following test then uses it to work out
 * its expected position.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"
#include "vantor/Camera/FollowingCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace {

using engine::Vector3;
using Vantor::CameraUtility::FollowingCamera;

// Compares each axis by itself, so a failure names the axis that is off. A tolerance of zero
// demands equal values, which the test for an unmoved camera uses.
void ExpectNearPosition(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraFollowingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cameraObject = engine::GameObject::Create("Camera");
        targetObject = engine::GameObject::Create("Target");
        following = engine::GameObject::Create("Following")->AddComponent<FollowingCamera>();
    }
    engine::Transform& Cam() { return cameraObject->transform(); }
    engine::Transform& Target() { return targetObject->transform(); }

    engine::GameObject* cameraObject = nullptr;
    engine::GameObject* targetObject = nullptr;
    FollowingCamera* following = nullptr;
};

TEST_F(CameraFollowingTest, SlerpEasesDirectionAndLengthApart) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float t;
        Vector3 expected;
    };
    const float r = std::sqrt(0.5f);
    // Direction and length are eased separately. From (1, 0, 0) to (0, 2, 0) at 0.5, the direction
    // turns 45 degrees and the length goes from 1 to 1.5, giving about (1.06, 1.06, 0), where a
    // straight blend would give (0.5, 1, 0).
    const std::vector<Case> cases = {
        {"quarter turn, half way", {1, 0, 0}, {0, 2, 0}, 0.5f, Vector3{r, r, 0} * 1.5f},
        {"start", {1, 0, 0}, {0, 2, 0}, 0.0f, {1, 0, 0}},
        {"end", {1, 0, 0}, {0, 2, 0}, 1.0f, {0, 2, 0}},
        {"t above one is the end", {1, 0, 0}, {0, 2, 0}, 3.0f, {0, 2, 0}},
        {"same direction is linear", {1, 1, 0}, {3, 3, 0}, 0.5f, {2, 2, 0}},
        {"from the origin is linear", {0, 0, 0}, {0, 0, -4}, 0.25f, {0, 0, -1}},
        {"opposite keeps its length", {0, 0, -2}, {0, 0, 2}, 0.5f, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 got = FollowingCamera::Slerp(c.from, c.to, c.t);
        // Half way between opposite vectors, every direction at right angles to them is equally
        // valid. Only the length and the zero z are checked, and the expected vector in the table
        // is not compared.
        if (std::string_view(c.name) == "opposite keeps its length") {
            EXPECT_NEAR(got.Magnitude(), 2.0f, 1e-4f);
            EXPECT_NEAR(got.z, 0.0f, 1e-4f);
        } else {
            ExpectNearPosition(got, c.expected);
        }
    }
}

TEST_F(CameraFollowingTest, SetTakesTheOffsetAndTheCameraTrailsTheTargetWithIt) {
    Cam().SetPosition({0.0f, 0.0f, -10.0f});
    Target().SetPosition({0.0f, 0.0f, 0.0f});
    following->Set(&Cam(), &Target(), false);
    EXPECT_TRUE(following->IsAllSet());
    ExpectNearPosition(following->Offset(), {0.0f, 0.0f, -10.0f});

    // The wanted spot (4, 0, -10) is eased toward by half a spherical step each frame.
    Target().SetPosition({4.0f, 0.0f, 0.0f});
    // The 0.5 is the component's default smoothFactor, as this test sets none. The direction turns
    // about 10.9 of 21.8 degrees and the length goes from 10 to about 10.39, so x lands near 1.96,
    // just short of the straight midpoint 2.
    const Vector3 expected = FollowingCamera::Slerp({0.0f, 0.0f, -10.0f}, {4.0f, 0.0f, -10.0f}, 0.5f);
    engine::Runtime::Step();
    ExpectNearPosition(Cam().Position(), expected);
    EXPECT_GT(Cam().Position().x, 0.0f);
    EXPECT_LT(Cam().Position().x, 4.0f);

    // The remaining gap shrinks by about half each frame, so after 60 more it is far below the
    // tolerance.
    engine::Runtime::RunFrames(60);
    ExpectNearPosition(Cam().Position(), {4.0f, 0.0f, -10.0f}, 1e-3f);
}

TEST_F(CameraFollowingTest, SmoothFactorSetsTheStep) {
    struct Case {
        float smoothFactor;
        float expectedX;
    };
    // Along one direction the spherical step is a straight one.
    const std::vector<Case> cases = {{1.0f, 8.0f}, {0.25f, 3.5f}, {0.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothFactor);
        Cam().SetPosition({2.0f, 0.0f, 0.0f});
        Target().SetPosition({0.0f, 0.0f, 0.0f});
        following->Set(&Cam(), &Target(), false);
        following->smoothFactor = c.smoothFactor;
        // This must follow Set, which has just taken an offset of (2, 0, 0) from the positions and
        // would overwrite an earlier one.
        following->SetOffset(Vector3{8.0f, 0.0f, 0.0f});
        engine::Runtime::Step();
        ExpectNearPosition(Cam().Position(), {c.expectedX, 0.0f, 0.0f});
    }
}

TEST_F(CameraFollowingTest, RunsAfterTheTargetsOwnUpdate) {
    // A target that moves in its Update is followed in the same frame.
    struct Mover : engine::Component {
        void Update() override { transform().Translate({1.0f, 0.0f, 0.0f}); }
    };
    Cam().SetPosition({0.0f, 0.0f, -10.0f});
    // With a full step the camera lands exactly on the wanted spot, so following one frame late
    // would show as a gap of one unit in x.
    following->smoothFactor = 1.0f;
    following->Set(&Cam(), &Target(), false);
    // The mover is added after the follower, so creation order alone would not put its update
    // first.
    targetObject->AddComponent<Mover>();
    engine::Runtime::Step();
    ExpectNearPosition(Cam().Position(), Target().Position() + Vector3{0.0f, 0.0f, -10.0f});
}

TEST_F(CameraFollowingTest, LookAtKeepsTheViewUpright) {
    Cam().SetPosition({0.0f, 0.0f, -10.0f});
    Cam().SetRotationZ(25.0f);
    following->Set(&Cam(), &Target(), false);
    engine::Runtime::Step();
    EXPECT_FLOAT_EQ(Cam().RotationZ(), 25.0f);
    // The first step showed that a tilt of 25 degrees is left alone while looking is off. Turning
    // it on must also clear that roll.
    following->SetLookAt(true);
    engine::Runtime::Step();
    EXPECT_FLOAT_EQ(Cam().RotationZ(), 0.0f);
}

TEST_F(CameraFollowingTest, NothingMovesUntilBothAreSetOrOnceTheTargetIsGone) {
    Cam().SetPosition({1.0f, 2.0f, -10.0f});
    following->SetCamera(&Cam());
    EXPECT_FALSE(following->IsAllSet());
    engine::Runtime::Step();
    ExpectNearPosition(Cam().Position(), {1.0f, 2.0f, -10.0f}, 0.0f);

    following->SetTarget(&Target());
    following->SetOffset(&Cam(), &Target());
    EXPECT_TRUE(following->IsAllSet());
    Target().SetPosition({5.0f, 5.0f, 0.0f});
    engine::Object::Destroy(targetObject);
    engine::Runtime::Step(); // gone at the end of this frame
    // Destruction takes effect at the end of the frame, so the camera may still have moved during
    // that step. Its resting place can be read only afterwards.
    const Vector3 resting = Cam().Position();
    engine::Runtime::RunFrames(5);
    EXPECT_FALSE(following->IsAllSet());
    EXPECT_EQ(Cam().Position(), resting);
}

} // namespace
