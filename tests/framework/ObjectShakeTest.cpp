/*
 * Checks that ObjectShake moves its target within the set strength, weakens with each step and
 * finally puts the target back. With the fixture's values a shake displaces the target for four
 * frames, the first of them inside Shake itself, and the expected strengths and frame counts rest
 * on that.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "vantor/Utility/ObjectShake.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Vantor::Utility::ObjectShake;

class ObjectShakeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = engine::GameObject::Create("Target");
        target->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
        target->transform().SetLocalRotationZ(30.0f);
        engine::SpawnBatch batch;
        shake = engine::GameObject::Create("Shaker")->AddComponent<ObjectShake>();
        shake->trTarget = target;
        // Exactly representable steps: 0.5, 0.375, 0.25, 0.125, then 0 ends it.
        shake->SetIntensity(0.5f, 0.125f);
    }
    engine::GameObject* target = nullptr;
    ObjectShake* shake = nullptr;
};

TEST_F(ObjectShakeTest, ShakesWithinTheStrengthThenReturnsAndCallsBack) {
    int ended = 0;
    shake->Shake([&] { ++ended; });
    int framesMoved = 0;
    // The limit of ten ends the test if the shake never does.
    for (int i = 0; i < 10 && shake->IsShaking(); ++i) {
        const Vector3 offset = target->transform().LocalPosition() - Vector3{1.0f, 2.0f, 0.0f};
        EXPECT_LE(offset.Magnitude(), 0.5f + 1e-5f);
        ++framesMoved;
        engine::Runtime::Step();
    }
    // Displaced at 0.5, 0.375, 0.25 and 0.125; the fourth step then finds zero and ends the shake.
    EXPECT_EQ(framesMoved, 4);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(target->transform().LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_FLOAT_EQ(target->transform().LocalRotationZ(), 30.0f);
}

TEST_F(ObjectShakeTest, ShakeWhileShakingRestartsAtFullStrength) {
    shake->Shake();
    engine::Runtime::RunFrames(2);
    // Three steps so far, one in Shake and two frames: 0.5 - 3 * 0.125 = 0.125.
    EXPECT_FLOAT_EQ(shake->CurrentIntensity(), 0.125f);
    shake->Shake();
    EXPECT_FLOAT_EQ(shake->CurrentIntensity(), 0.375f); // the first step of the new shake already ran
    EXPECT_TRUE(shake->IsShaking());
}

TEST_F(ObjectShakeTest, StopPutsTheTargetBackAndDisabledAxesStayStill) {
    shake->shakeRotation = false;
    shake->Shake();
    EXPECT_FLOAT_EQ(target->transform().LocalRotationZ(), 30.0f);
    // Takes effect at once; no frame runs before the position is checked.
    shake->StopShakeRoutine();
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(target->transform().LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));

    shake->shakeRotation = true;
    shake->shakePosition = false;
    shake->Shake();
    EXPECT_EQ(target->transform().LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
}

TEST_F(ObjectShakeTest, CallbackMayStartANewShake) {
    int ends = 0;
    // The function refers to itself, so it must outlive the frames below. The counter lets it
    // restart once.
    std::function<void()> again = [&] {
        if (++ends < 2)
            shake->Shake(again);
    };
    shake->Shake(again);
    // Two shakes of four frames fit into twelve with room to spare.
    engine::Runtime::RunFrames(12);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(shake->IsShaking());
}

} // namespace
