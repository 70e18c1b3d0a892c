/*
 * Steps ParticleSystem through the engine's frame loop and checks how many particles live, when
 * emission ends and when the system counts as playing, alive or stopped. Make configures a system
 * inside a spawn batch, and the cases then advance time with Frames, or with Simulate for one long
 * step, and read the state back. Cases that loop over variants call Runtime::ResetAll before
 * building the next system, so the rounds do not build on one another.
 */
#include "EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Seconds per frame: 20 frames make one second of the times quoted below.
constexpr double kParticleSystemFrame = 0.05;

void Frames(int n) {
    Runtime::RunFrames(n, Runtime::Seconds(kParticleSystemFrame));
}

class ParticleSystemTest : public EngineTest {
protected:
    // Built in a batch, so the settings are in place before the system wakes.
    ParticleSystem* Make(GameObject* parent, float duration, bool loop, float lifetime, int count,
                         bool playOnAwake = true) {
        // The batch closes as the function returns, so the caller receives a system that is
        // already awake: with playOnAwake set it is playing before a single frame has run.
        SpawnBatch batch;
        GameObject* object = GameObject::Create("Fx", parent);
        auto* system = object->AddComponent<ParticleSystem>();
        system->duration = duration;
        system->loop = loop;
        system->startLifetime = lifetime;
        system->emissionCount = count;
        system->playOnAwake = playOnAwake;
        return system;
    }
};

TEST_F(ParticleSystemTest, AOnePassSystemDiesAfterItsLastParticle) {
    // Four particles at 0, 0.25, 0.5 and 0.75 s, each living 0.5 s: the last dies at 1.25 s.
    ParticleSystem* system = Make(nullptr, 1.0f, false, 0.5f, 4);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 1) << "the first particle leaves at once";
    struct Check {
        int frame; // total frames of 0.05 s stepped so far
        int particles;
        bool alive;
        bool emitting;
    };
    // The chosen frames avoid the exact birth and death times, such as 0.25 or 1.25 s, where
    // rounding in the summed steps could tip a count either way. At 0.80 s the particles born at
    // 0.5 and 0.75 s live; at 1.20 s the last one remains.
    const std::vector<Check> checks = {
        {4, 1, true, true},    // 0.20 s: the first only
        {6, 2, true, true},    // 0.30 s
        {12, 2, true, true},   // 0.60 s: the first has died
        {16, 2, true, true},   // 0.80 s
        {21, 1, true, false},  // 1.05 s: emission over, the last one left
        {24, 1, true, false},  // 1.20 s
        {26, 0, false, false}, // 1.30 s
    };
    int stepped = 0;
    for (const auto& c : checks) {
        SCOPED_TRACE(c.frame);
        // Check::frame counts from the start, so just the difference is stepped and the rows must
        // stay in ascending order.
        Frames(c.frame - stepped);
        stepped = c.frame;
        EXPECT_EQ(system->particleCount(), c.particles);
        EXPECT_EQ(system->IsAlive(), c.alive);
        EXPECT_EQ(system->isEmitting(), c.emitting);
    }
    EXPECT_TRUE(system->isStopped());
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnUnlessCleared) {
    struct Case {
        bool clear;
        bool aliveAfterStop;
    };
    for (const Case& c : std::vector<Case>{{false, true}, {true, false}}) {
        SCOPED_TRACE(c.clear ? "clear" : "keep");
        Runtime::ResetAll();
        ParticleSystem* system = Make(nullptr, 1.0f, true, 0.4f, 10);
        // 40 frames are 2 s, twice the duration.
        Frames(40); // a looping system never ends by itself
        EXPECT_TRUE(system->IsAlive());
        EXPECT_TRUE(system->isPlaying());
        system->Stop(true, c.clear ? ParticleSystemStopBehavior::StopEmittingAndClear
                                   : ParticleSystemStopBehavior::StopEmitting);
        EXPECT_FALSE(system->isPlaying());
        EXPECT_FALSE(system->isEmitting());
        EXPECT_EQ(system->IsAlive(), c.aliveAfterStop);
        // Between playing and stopped lies a third state: after StopEmitting the system is neither
        // until its last particle dies. Clearing skips that state.
        EXPECT_EQ(system->isStopped(), !c.aliveAfterStop) << "stopping, not stopped, while particles live";
        Frames(8); // 0.4 s: every particle left has died
        EXPECT_FALSE(system->IsAlive());
        EXPECT_TRUE(system->isStopped());
        EXPECT_EQ(system->particleCount(), 0);

        system->Play();
        EXPECT_TRUE(system->isPlaying());
        EXPECT_EQ(system->particleCount(), 1);
    }
}

TEST_F(ParticleSystemTest, ALongFrameKeepsOnlyTheParticlesStillAlive) {
    // One particle every 0.1 s, each living 0.35 s: at any time the last four live.
    ParticleSystem* system = Make(nullptr, 1.0f, true, 0.35f, 10);
    // A single step covers five loops. At 5.0 s the living particles have ages 0, 0.1, 0.2 and 0.3
    // s, and the one aged 0.4 s is past its 0.35 s. The time has wrapped to 0, and the remaining
    // lifetimes run from the oldest, 0.05, to the newest, 0.35.
    system->Simulate(5.0);
    EXPECT_EQ(system->particleCount(), 4);
    EXPECT_NEAR(system->time(), 0.0f, 1e-6);
    ASSERT_EQ(system->RemainingLifetimes().size(), 4u);
    EXPECT_NEAR(system->RemainingLifetimes().back(), 0.35, 1e-6);
    EXPECT_NEAR(system->RemainingLifetimes().front(), 0.05, 1e-6);
}

TEST_F(ParticleSystemTest, ChildrenKeepTheParentAlive) {
    ParticleSystem* root = Make(nullptr, 0.2f, false, 0.1f, 1);
    ParticleSystem* child = Make(&root->gameObject(), 0.2f, false, 1.0f, 1);
    Frames(10); // 0.5 s: the root's particle and emission are over, the child's particle lives to 1 s
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(child->IsAlive());
    EXPECT_TRUE(root->IsAlive(true));
    // 21 frames in total are 1.05 s, just past the child's 1 s particle.
    Frames(11);
    EXPECT_FALSE(root->IsAlive(true));

    root->Play(false);
    EXPECT_TRUE(root->IsAlive(false));
    EXPECT_FALSE(child->IsAlive()) << "played without children";
    root->Play(true);
    EXPECT_TRUE(child->IsAlive());
    // The second true clears the particles, so root and child are dead at once without another
    // frame.
    root->Stop(true, true);
    EXPECT_FALSE(root->IsAlive(true));
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, ActivationPlaysOnAwakeAndDeactivationClears) {
    ParticleSystem* system = Make(nullptr, 1.0f, false, 2.0f, 5);
    ParticleSystem* quiet = Make(nullptr, 1.0f, false, 2.0f, 5, false);
    EXPECT_TRUE(quiet->isStopped());
    Frames(10);
    // Five particles over 1 s leave 0.2 s apart, so those from 0, 0.2 and 0.4 s are out at 0.5 s,
    // and none has reached its 2 s lifetime.
    EXPECT_EQ(system->particleCount(), 3);

    system->gameObject().SetActive(false);
    EXPECT_TRUE(system->isStopped());
    EXPECT_EQ(system->particleCount(), 0);
    system->Play();
    EXPECT_TRUE(system->isStopped()) << "an inactive object does not play";

    system->gameObject().SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 1) << "a fresh start";
    // Reactivation follows playOnAwake, so a system with it switched off stays silent.
    quiet->gameObject().SetActive(false);
    quiet->gameObject().SetActive(true);
    EXPECT_TRUE(quiet->isStopped());
}

TEST_F(ParticleSystemTest, GameTimeFreezesWithTheTimeScaleUnlessUnscaled) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        Runtime::ResetAll();
        ParticleSystem* system = Make(nullptr, 1.0f, false, 0.5f, 1);
        // Set after the system has woken, so the flag has to be read while stepping and not just
        // at the start.
        system->useUnscaledTime = unscaled;
        Time::SetTimeScale(0.0f);
        // 2 s of frames outlast the 1 s duration. With a time scale of 0 no game time passes, so
        // the scaled system is still alive and the unscaled one has finished.
        Frames(40);
        EXPECT_EQ(system->IsAlive(), !unscaled);
    }
}

TEST_F(ParticleSystemTest, EdgeSettingsStaySafe) {
    struct Case {
        const char* name;
        float duration;
        bool loop;
        float lifetime;
        int count;
        int aliveFrames; // still alive after this many frames
        int deadFrames;  // dead after this many
    };
    // These systems end at 0.5 s, between frame 9 (0.45 s) and frame 11 (0.55 s). In the first two
    // rows the duration alone keeps them alive; in the last two the burst's particles do, and the
    // loop flag must not start another burst.
    const std::vector<Case> cases = {
        {"no emission: alive for its duration", 0.5f, false, 1.0f, 0, 9, 11},
        {"zero lifetime: nothing lives", 0.5f, false, 0.0f, 5, 9, 11},
        {"zero duration: one burst", 0.0f, true, 0.5f, 3, 9, 11},
        {"negative duration: one burst", -1.0f, true, 0.5f, 3, 9, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::ResetAll();
        ParticleSystem* system = Make(nullptr, c.duration, c.loop, c.lifetime, c.count);
        Frames(c.aliveFrames);
        EXPECT_TRUE(system->IsAlive());
        Frames(c.deadFrames - c.aliveFrames);
        EXPECT_FALSE(system->IsAlive());
    }
}

} // namespace
