/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and drives them
 * from its own clock. The tests build a sequence over local floats or transforms, advance it with
 * Frames, and compare the values and the recorded callbacks with the time that has passed. They
 * also cover killing, pausing, looping, unscaled time and the loss of a target object. Since the
 * tweens write to locals by reference, those locals have to outlive the frames that are run.
 */
#include "engine/EngineTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class TweenSequenceTest : public EngineTest {
protected:
    // Steps the runtime before the tween pass, so the pass sees the new frame's time. Ten calls at
    // the default make one second.
    static void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            Runtime::Step(Runtime::Seconds(seconds));
            TweenManager::Update();
        }
    }

    // Reads and writes the target by reference, and uses a linear ease so that expected values are
    // simply elapsed time over duration.
    Tween Linear(float& target, float end, float duration) {
        return Tween::To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    std::vector<std::string> calls;
};

// The timeline is a from 0 to 1 s with b beside it until 0.5 s, the callback at 1 s, a gap until
// 1.5 s, then c until 2 s. InsertCallback takes an absolute time and does not lengthen the
// sequence.
TEST_F(TweenSequenceTest, AppendRunsInTurnJoinRunsAlongsideAndCallbacksComeInOrder) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1.0f, 1.0f).OnComplete([this] { calls.push_back("a done"); }))
        .Join(Linear(b, 1.0f, 0.5f))
        .AppendCallback([this] { calls.push_back("after a"); })
        .AppendInterval(0.5f)
        .Append(Linear(c, 1.0f, 0.5f))
        .InsertCallback(0.25f, [this] { calls.push_back("at a quarter"); });
    sequence.OnComplete([this] { calls.push_back("sequence done"); });
    EXPECT_EQ(sequence.Duration(), 2.0f);

    // The frames are counted from the previous check, while the values and calls are totals. After
    // 3 frames b is 0.3 / 0.5 = 0.6; after 18 frames c has run 0.3 s of its 0.5 s and is 0.6 too.
    struct Check {
        int frames;
        float a, b, c;
        std::vector<std::string> calls;
    };
    const std::vector<Check> checks{
        {3, 0.3f, 0.6f, 0.0f, {"at a quarter"}},
        {7, 1.0f, 1.0f, 0.0f, {"at a quarter", "a done", "after a"}},
        {5, 1.0f, 1.0f, 0.0f, {"at a quarter", "a done", "after a"}},
        {3, 1.0f, 1.0f, 0.6f, {"at a quarter", "a done", "after a"}},
        {2, 1.0f, 1.0f, 1.0f, {"at a quarter", "a done", "after a", "sequence done"}},
    };
    int frame = 0;
    for (const auto& check : checks) {
        Frames(check.frames);
        frame += check.frames;
        SCOPED_TRACE("after frame " + std::to_string(frame));
        EXPECT_NEAR(a, check.a, 1e-4f);
        EXPECT_NEAR(b, check.b, 1e-4f);
        EXPECT_NEAR(c, check.c, 1e-4f);
        EXPECT_EQ(calls, check.calls);
    }
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, AZeroDurationStartHoldsTheValueThatTheJoinedTweensStartFrom) {
    // A spin-in: the scale jumps to 0.1, then grows to 1 while the object turns about z.
    GameObject* paper = GameObject::Create("Newspaper");
    Sequence spin = Sequence::Create();
    spin.Append(TransformTweens::Scale(paper->transform(), 0.1f, 0.0f))
        .Append(TransformTweens::Scale(paper->transform(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .Join(TransformTweens::RotateZ(paper->transform(), 1080.0f, 1.0f).SetEase(Ease::Linear));
    // A tiny first frame lets the zero-length scale take effect while the growth has hardly begun.
    Frames(1, 0.001);
    EXPECT_NEAR(paper->transform().LocalScale().x, 0.1f, 0.01f);
    Frames(5);
    EXPECT_NEAR(paper->transform().LocalScale().x, 1.0f, 0.01f);
    // At 0.501 s the turn is at about 541 degrees, hence the wide tolerance.
    EXPECT_NEAR(paper->transform().RotationZ(), 540.0f, 2.0f);
    Frames(6);
    EXPECT_EQ(paper->transform().LocalScale(), Vector3::One());
    EXPECT_EQ(paper->transform().RotationZ(), 1080.0f);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenSequenceTest, KillWithoutCompletingStopsEveryChildAndSkipsTheRest) {
    float a = 0.0f;
    float b = 0.0f;
    Tween first = Linear(a, 1.0f, 1.0f);
    Sequence sequence = Sequence::Create();
    sequence.Append(first).Append(Linear(b, 1.0f, 1.0f)).AppendCallback([this] { calls.push_back("end"); });
    sequence.OnComplete([this] { calls.push_back("complete"); });
    Frames(5);
    // Half a second in, a stops at 0.5. The second tween never starts, and neither the appended
    // callback nor the completion runs.
    sequence.Kill(false);
    Frames(20);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenSequenceTest, KillCompletingRunsToTheEndWithEveryCallback) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1.0f, 1.0f)).Append(Linear(b, 2.0f, 1.0f)).AppendCallback([this] {
        calls.push_back("end");
    });
    sequence.OnComplete([this] { calls.push_back("complete"); });
    Frames(2);
    // Completing jumps over the 1.8 s that remain: b reaches its end although it had not begun,
    // and the appended callback still comes before the completion.
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "complete"}));
}

TEST_F(TweenSequenceTest, TweensInASequenceAreDrivenByItAlone) {
    float a = 0.0f;
    Tween child = Linear(a, 1.0f, 1.0f);
    Sequence sequence = Sequence::Create();
    sequence.AppendInterval(1.0f).Append(child);
    // The child left the manager's own count when it was appended; just the sequence is counted.
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
    Frames(5);
    EXPECT_EQ(a, 0.0f);
    sequence.Pause();
    // Without the pause these ten frames would bring the sequence to 1.5 s and a to 0.5.
    Frames(10);
    EXPECT_EQ(a, 0.0f);
    sequence.Play();
    Frames(15);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(TweenSequenceTest, NothingIsAddedOnceTheSequenceRunsOrTwice) {
    float a = 0.0f;
    float b = 0.0f;
    Tween child = Linear(a, 1.0f, 1.0f);
    Sequence first = Sequence::Create();
    first.Append(child);
    Sequence second = Sequence::Create();
    // The child already belongs to the first sequence, so this is refused with a log entry and the
    // second stays empty.
    second.Append(child);
    EXPECT_TRUE(Logged("Sequence::Append"));
    EXPECT_EQ(second.Duration(), 0.0f);
    Frames(1);
    // The first sequence has started by now, so its length stays at 1 s.
    first.Append(Linear(b, 1.0f, 1.0f));
    EXPECT_EQ(first.Duration(), 1.0f);
}

TEST_F(TweenSequenceTest, LoopingSequencesReplayTheirChildrenFromTheStart) {
    float a = 0.0f;
    int rounds = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1.0f, 0.5f)).AppendCallback([&] { ++rounds; });
    sequence.SetLoops(3, LoopType::Restart);
    // A round lasts 0.5 s. After 0.7 s the second round is 0.2 s old, so a is 0.2 / 0.5 = 0.4 and
    // one round has been counted.
    Frames(7);
    EXPECT_NEAR(a, 0.4f, 1e-4f);
    EXPECT_EQ(rounds, 1);
    Frames(8);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, ASequenceOnUnscaledTimeRunsWhileTheGameIsFrozen) {
    float a = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1.0f, 1.0f));
    // Set on the sequence alone; the child follows the sequence's clock and so moves at time scale
    // zero.
    sequence.SetUnscaled();
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(TweenSequenceTest, AChildWhoseObjectIsDestroyedIsSkippedAndTheRestPlaysOn) {
    GameObject* doomed = GameObject::Create("Doomed");
    float b = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(TransformTweens::Move(doomed->transform(), {1.0f, 0.0f, 0.0f}, 1.0f)).Join(Linear(b, 1.0f, 1.0f));
    Frames(2);
    Object::Destroy(doomed);
    // Eleven frames in all, enough for b's full second; the dead move neither holds up the
    // sequence nor keeps it active.
    Frames(9);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
