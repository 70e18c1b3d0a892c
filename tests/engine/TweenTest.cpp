/*
 * Checks single tweens from creation to completion or kill: timing, eases, delays, loops,
 * callbacks, value types and the link to a target object. A tween reads its start through a getter
 * and writes through a setter, and the static TweenManager moves it forward once per frame. The
 * fixture therefore pairs a runtime step with a manager update, and most float tests share its
 * value member. Because the manager is shared too, tests that loop over cases clear it or reset
 * the runtime before each case, so that no old tween writes into the next one.
 */
#include "engine/tween/Tween.h"
#include "engine/EngineTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/PunchTweenCore.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TweenTest : public EngineTest {
protected:
    // One frame of the loop followed by the tween pass, as the game's frame runs it.
    static void Frame(double seconds = 0.1) {
        Runtime::Step(Runtime::Seconds(seconds));
        TweenManager::Update();
    }
    static void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    // Tweens the fixture's value member and sets no ease, so a test that needs plain proportions
    // has to ask for Linear.
    Tween FloatTween(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    float value = 0.0f;
};

// Ten frames of 0.1 s make the one second of real time. At half speed a scaled tween has covered
// 0.25 after five frames and 0.5 after ten, so it is still active; an unscaled one ignores the
// scale, also when it is 2.
TEST_F(TweenTest, ScaledTweensHoldWhileTheTimeScaleIsZeroAndUnscaledOnesRunOn) {
    struct Case {
        const char* name;
        bool unscaled;
        float timeScale;
        float expectedAfterHalf;
        bool completesAfterWhole;
    };
    const std::vector<Case> cases{
        {"scaled, normal time", false, 1.0f, 0.5f, true},   {"scaled, frozen", false, 0.0f, 0.0f, false},
        {"scaled, half speed", false, 0.5f, 0.25f, false},  {"unscaled, frozen", true, 0.0f, 0.5f, true},
        {"unscaled, double speed", true, 2.0f, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The frozen and slowed cases leave an unfinished tween behind, which would go on writing
        // to value during the next case.
        Runtime::ResetAll();
        value = 0.0f;
        Time::SetTimeScale(c.timeScale);
        int completed = 0;
        Tween tween =
            FloatTween(1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled(c.unscaled).OnComplete([&] { ++completed; });
        Frames(5);
        EXPECT_NEAR(value, c.expectedAfterHalf, 1e-4f);
        Frames(5);
        EXPECT_EQ(completed, c.completesAfterWhole ? 1 : 0);
        EXPECT_EQ(tween.IsActive(), !c.completesAfterWhole);
        if (c.completesAfterWhole) {
            EXPECT_EQ(value, 1.0f);
        }
    }
}

// The end is compared exactly, not within a tolerance. Adding the scaled difference to the start
// can be off by rounding at 10.3, so the last step has to write the end value itself.
TEST_F(TweenTest, EveryEaseEndsExactlyOnTheEndValue) {
    const std::vector<Ease> eases{
        Ease::Linear,     Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic, Ease::OutCubic,
        Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,  Ease::InOutQuart,  Ease::InQuint, Ease::OutQuint,
        Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo,   Ease::InBack,  Ease::OutBack,
        Ease::InOutBack,  Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::Unset};
    for (Ease ease : eases) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        TweenManager::Clear();
        value = 2.0f;
        const float end = 10.3f;
        Tween tween = FloatTween(end, 0.7f).SetEase(ease);
        // One frame in, the tween must not be at its end yet; otherwise an ease that jumps there
        // at once would pass.
        Frame();
        EXPECT_NE(value, end);
        // Eight frames in all make 0.8 s, safely past the 0.7 s duration.
        Frames(7);
        EXPECT_EQ(value, end);
        EXPECT_TRUE(tween.IsComplete());
    }
}

TEST_F(TweenTest, WithoutAnEaseTheDefaultEaseIsUsed) {
    FloatTween(1.0f, 1.0f);
    Frames(3);
    EXPECT_NEAR(value, Evaluate(DefaultEase, 0.3f), 1e-4f);
    // Shows that the default is not linear at this point; if it were, the check above could not
    // tell a missing ease from the default.
    EXPECT_NE(Evaluate(DefaultEase, 0.3f), 0.3f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
    int started = 0;
    FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(4);
    EXPECT_EQ(started, 0);
    // Changed during the delay: the tween starts from here.
    value = 5.0f;
    // The fifth frame uses up the 0.5 s delay. The tween starts here and reads 5 as its start, so
    // five frames later it is at 5 + 0.5 * 5 = 7.5.
    Frames(1);
    EXPECT_EQ(started, 1);
    Frames(5);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    Frames(5);
    EXPECT_EQ(value, 10.0f);
}

// From writes the start value immediately, before any frame has run. A relative end is an offset:
// (0, 1, 0) from (3, 4, 0) leads to (3, 5, 0).
TEST_F(TweenTest, FromShowsTheStartAtOnceAndRelativeAddsTheEndToTheStart) {
    Tween from = FloatTween(1.0f, 1.0f).From(0.25f);
    EXPECT_EQ(value, 0.25f);
    Frames(10);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(from.IsActive());

    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({3.0f, 4.0f, 0.0f});
    TransformTweens::Move(body->transform(), {0.0f, 1.0f, 0.0f}, 1.0f).SetRelative().SetEase(Ease::OutQuart);
    Frames(10);
    EXPECT_EQ(body->transform().Position(), (Vector3{3.0f, 5.0f, 0.0f}));
}

// Five frames of 0.1 s are one and a quarter rounds of 0.4 s. Restart is then at 0.25 on its
// second way up, while Yoyo has come back from 1 to 0.75 and ends where it began.
TEST_F(TweenTest, LoopsRestartOrComeBackAndCallTheStepCallbackEachRound) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    const std::vector<Case> cases{{LoopType::Restart, 0.25f, 1.0f}, {LoopType::Yoyo, 0.75f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
        TweenManager::Clear();
        value = 0.0f;
        int steps = 0;
        int completed = 0;
        Tween tween = FloatTween(1.0f, 0.4f)
                          .SetEase(Ease::Linear)
                          .SetLoops(2, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completed; });
        Frames(5);
        EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-4f);
        EXPECT_EQ(steps, 1);
        Frames(3);
        EXPECT_EQ(value, c.atEnd);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    int steps = 0;
    // A loop count of -1 never runs out. Twenty frames are 2 s, which gives ten rounds of 0.2 s.
    Tween tween = FloatTween(1.0f, 0.2f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Frames(20);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(tween.IsPlaying());
    // Completing has no last round to run to here; it leaves the value at the tween's end and
    // deactivates it.
    tween.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

// The kill comes at 0.4 s. Without completing, the value stays at 0.4; with it, the value jumps to
// 1 and the completion runs. The kill callback runs once either way.
TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsTheCompletion) {
    struct Case {
        bool complete;
        float expectedValue;
        int expectedCompletions;
    };
    for (const Case c : {Case{false, 0.4f, 0}, Case{true, 1.0f, 1}}) {
        SCOPED_TRACE(c.complete ? "kill completing" : "kill without completing");
        TweenManager::Clear();
        value = 0.0f;
        int completed = 0;
        int killed = 0;
        Tween tween =
            FloatTween(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        Frames(4);
        tween.Kill(c.complete);
        EXPECT_NEAR(value, c.expectedValue, 1e-4f);
        EXPECT_EQ(completed, c.expectedCompletions);
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(tween.IsActive());
        // Kept to show that the ten frames below, which would have finished the tween, no longer
        // write anything.
        const float after = value;
        Frames(10);
        EXPECT_EQ(value, after);
        EXPECT_EQ(completed, c.expectedCompletions);
        tween.Kill(true); // a second kill changes nothing
        EXPECT_EQ(completed, c.expectedCompletions);
        EXPECT_EQ(killed, 1);
    }
}

// A paused tween is still active but not playing. The five paused frames do not count, so two
// frames before and three after give 0.5.
TEST_F(TweenTest, PausedTweensKeepTheirTimeUntilPlayedAgain) {
    Tween tween = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Frames(5);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    tween.Play();
    Frames(3);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, OneUpdatePerFrameEvenWhenCalledTwice) {
    FloatTween(1.0f, 1.0f).SetEase(Ease::Linear);
    Frame();
    // The same frame has already been handled by Frame, so the value stays at 0.1 instead of
    // reaching 0.2.
    TweenManager::Update();
    EXPECT_NEAR(value, 0.1f, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationShowsTheEndOnItsFirstStep) {
    int completed = 0;
    FloatTween(3.0f, 0.0f).OnComplete([&] { ++completed; });
    // Creating the tween writes nothing, even at zero duration; the end value appears with the
    // first update.
    EXPECT_EQ(value, 0.0f);
    Frame();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
}

// The two extreme cases span 2^64 - 1, which does not fit in an int64_t, and a double cannot hold
// the end value exactly. The path must neither overflow nor turn back, and must end on the exact
// number.
TEST_F(TweenTest, WholeNumberCountsStepThroughAndEndOnTheValue) {
    struct Case {
        int64_t from;
        int64_t to;
    };
    const std::vector<Case> cases{
        {0, 1000},
        {1000, 7},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        TweenManager::Clear();
        int64_t counter = c.from;
        std::vector<int64_t> steps;
        Tween::ToInt64([&] { return counter; }, [&](int64_t v) { counter = v; }, c.to, 0.5f).OnUpdate([&] {
            steps.push_back(counter);
        });
        Frames(5);
        // Half a second at 0.1 s a frame gives five updates, the last of which already sees the
        // end value.
        ASSERT_EQ(steps.size(), 5u);
        EXPECT_EQ(steps.back(), c.to);
        // The direction depends on the case. Equal neighbours are allowed, since rounding may
        // repeat a value.
        for (size_t i = 1; i < steps.size(); ++i)
            EXPECT_TRUE(c.to > c.from ? steps[i] >= steps[i - 1] : steps[i] <= steps[i - 1]) << i;
    }
}

// A local struct with r, g, b and a is enough for ToColor. Halfway, blue is 0.25 + 0.5 * 0.75 =
// 0.625, and alpha fades along with the rest.
TEST_F(TweenTest, ColourTweensDriveAnyColourTypeWithItsAlpha) {
    struct Rgba {
        float r, g, b, a;
    };
    Rgba colour{1.0f, 0.5f, 0.25f, 1.0f};
    Tween::ToColor<Rgba>([&] { return colour; }, [&](Rgba c) { colour = c; }, Rgba{0.0f, 0.5f, 1.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.b, 0.625f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(colour.a, 0.0f);
    EXPECT_EQ(colour.b, 1.0f);
}

// The punch vector is the limit of the swing, so the offset may not exceed 0.25. Only the elastic
// case with many swings goes below the start; with no elasticity or a single swing the offset
// stays on the punch's side.
TEST_F(TweenTest, PunchSwingsWithinItsReachAndReturnsExactlyToTheStart) {
    struct Case {
        const char* name;
        int vibrato;
        float elasticity;
        bool crossesStart;
    };
    const std::vector<Case> cases{
        {"vibrato 10, elastic", 10, 1.0f, true},
        {"vibrato 10, stiff", 10, 0.0f, false},
        {"one swing", 1, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::ResetAll();
        GameObject* object = GameObject::Create("Punched");
        const Vector3 start{1.0f, 1.0f, 1.0f};
        object->transform().SetLocalScale(start);
        Tween punch =
            TransformTweens::PunchScale(object->transform(), {0.25f, 0.25f, 0.25f}, 1.0f, c.vibrato, c.elasticity);
        float highest = 0.0f;
        float lowest = 0.0f;
        // Stops at 0.99 s so that the extremes are taken while the punch still runs.
        for (int i = 0; i < 99; ++i) {
            Frame(0.01);
            const float offset = object->transform().LocalScale().x - start.x;
            highest = std::max(highest, offset);
            lowest = std::min(lowest, offset);
        }
        EXPECT_GT(highest, 0.1f);
        EXPECT_LE(highest, 0.25f);
        EXPECT_EQ(lowest < -0.01f, c.crossesStart);
        // One frame reaches the full second and the other makes up for rounding in the summed
        // time. The scale must then equal the start exactly, with no drift left over.
        Frames(2, 0.01);
        EXPECT_EQ(object->transform().LocalScale(), start);
        EXPECT_FALSE(punch.IsActive());
    }
}

TEST_F(TweenTest, PunchKilledWithoutCompletingStopsMidSwing) {
    GameObject* label = GameObject::Create("Label");
    Tween punch = TransformTweens::PunchLocalPosition(label->transform(), {0.0f, 2.0f, 0.0f}, 0.5f, 10, 1.0f);
    Frame(0.02);
    punch.Kill(false);
    // 0.02 s into the punch the label is off its place, and a kill without completing leaves it
    // there. The offset function itself gives exactly zero when its last argument is 1.
    EXPECT_NE(label->transform().LocalPosition(), Vector3{});
    EXPECT_EQ(PunchTweenCore::Offset({0.0f, 2.0f, 0.0f}, 10, 1.0f, 1.0f), Vector3{});
}

TEST_F(TweenTest, TweensOfADestroyedObjectDieWithoutCompleting) {
    GameObject* object = GameObject::Create("Doomed");
    int completed = 0;
    int killed = 0;
    Tween move = TransformTweens::Move(object->transform(), {5.0f, 0.0f, 0.0f}, 1.0f)
                     .OnComplete([&] { ++completed; })
                     .OnKill([&] { ++killed; });
    Tween scale = TransformTweens::Scale(object->transform(), 2.0f, 1.0f);
    // After 0.2 s both tweens are under way, so the destruction cuts them off in mid-course. The
    // move reports this through its kill callback, not through its completion.
    Frames(2);
    Object::Destroy(object);
    // The object goes at the end of the frame; the tweens must never touch it afterwards.
    Frames(12);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatObjectsTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tween a1 = TransformTweens::Move(a->transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    Tween a2 = TransformTweens::RotateZ(a->transform(), -360.0f, 1.0f);
    Tween b1 = TransformTweens::LocalMove(b->transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(TweenManager::IsTweening(a));
    // The tweens were made on a transform, yet the game object is the key that finds them. The
    // result is the number of tweens ended, here the move and the rotation.
    EXPECT_EQ(TweenManager::Kill(a), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    EXPECT_FALSE(TweenManager::IsTweening(a));
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

TEST_F(TweenTest, RotationTurnsThroughTheWholeAngle) {
    GameObject* product = GameObject::Create("Product");
    TransformTweens::LocalRotateZ(product->transform(), -360.0f, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    // Halfway is -180 degrees: the angle is tweened as a plain number. A shortest turn would see
    // -360 as no turn at all, and the end value is not wrapped back to 0 either.
    EXPECT_NEAR(product->transform().LocalRotationZ(), -180.0f, 1e-3f);
    Frames(5);
    EXPECT_EQ(product->transform().LocalRotationZ(), -360.0f);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndStartOthers) {
    // Declared before the tween is made so that the update callback, which captures it by
    // reference, can kill its own tween.
    Tween self;
    float other = 0.0f;
    self = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (value >= 0.3f) {
            self.Kill(false);
            // This adds a tween while the manager is in the middle of its update. It lasts one
            // frame, so it ends on the next one.
            Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f);
        }
    });
    Frames(3);
    EXPECT_FALSE(self.IsActive());
    Frames(1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
}

TEST_F(TweenTest, AResetDropsEveryTweenWithoutCallingBack) {
    int calls = 0;
    Tween tween = FloatTween(1.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Frame();
    // Unlike Kill, a reset is silent: neither the completion nor the kill callback runs, though
    // the old handle does turn inactive.
    Runtime::ResetAll();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

} // namespace
