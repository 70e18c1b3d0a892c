/*
 * Checks the particle and sound wrappers in UtilFunctions against real engine objects and a null
 * audio backend. The particle tests build a root system with one child, let it run half a second
 * so that both hold particles, call a wrapper on the root alone and then look at both systems. The
 * sound test drives one source through a series of calls and reads the voices left in the backend.
 * The last test passes null targets and expects an empty log.
 */
#include "engine/EngineTestFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Runtime.h"
#include "vantor/Utility/UtilFunctions.h"

#include <vector>

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;
using engine::Runtime;
using Vantor::Utility::UtilFunctions;

class EffectWrappersTest : public EngineTest {
protected:
    // A looping system with a child, run long enough to hold particles and be mid-cycle.
    void MakeEffect() {
        engine::GameObject* object = engine::GameObject::Create("Effect");
        root = object->AddComponent<ParticleSystem>();
        child = engine::GameObject::Create("Child", object)->AddComponent<ParticleSystem>();
        for (ParticleSystem* system : {root, child}) {
            system->duration = 1.0f;
            system->startLifetime = 2.0f;
            system->emissionCount = 10;
        }
        // Half a second lies inside the 1 second cycle, so time() is still near 0.5, and inside
        // the 2 second lifetime, so no particle has yet died of age. The two asserts below guard
        // this starting point, since the later comparisons mean nothing without it.
        Runtime::RunFor(Runtime::Seconds(0.5));
        ASSERT_GT(root->particleCount(), 1);
        ASSERT_GT(root->time(), 0.4f);
    }

    ParticleSystem* root = nullptr;
    ParticleSystem* child = nullptr;
};

TEST_F(EffectWrappersTest, PlayEffectStartsOverOnlyWhenAskedToClear) {
    struct Case {
        bool clearAndPlay;
        bool startsOver;
    };
    for (const Case& c : std::vector<Case>{{true, true}, {false, false}}) {
        SCOPED_TRACE(c.clearAndPlay ? "clear and play" : "play");
        // Each case gets a new effect. The one from the case before stays in the scene, but root
        // and child no longer point to it.
        MakeEffect();
        // The root's count serves for the child as well, because MakeEffect gives both systems the
        // same settings and run time.
        const int before = root->particleCount();
        UtilFunctions::PlayEffect(root, c.clearAndPlay);
        for (ParticleSystem* system : {root, child}) {
            EXPECT_TRUE(system->isPlaying());
            if (c.startsOver) {
                EXPECT_EQ(system->time(), 0.0f);
                // The test asks for fewer particles than before instead of none, so it also holds
                // if a restarted system emits at once.
                EXPECT_LT(system->particleCount(), before) << "the old particles are gone";
            } else {
                EXPECT_GT(system->time(), 0.4f);
                EXPECT_EQ(system->particleCount(), before);
            }
        }
    }
}

TEST_F(EffectWrappersTest, StopEffectStopsTheChildrenAsTheBehaviourSays) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        bool particlesLeft;
    };
    for (const Case& c : std::vector<Case>{{ParticleSystemStopBehavior::StopEmitting, true},
                                           {ParticleSystemStopBehavior::StopEmittingAndClear, false}}) {
        SCOPED_TRACE(c.particlesLeft ? "stop emitting" : "stop and clear");
        MakeEffect();
        UtilFunctions::StopEffect(root, c.behavior);
        for (ParticleSystem* system : {root, child}) {
            EXPECT_FALSE(system->isEmitting());
            EXPECT_EQ(system->particleCount() > 0, c.particlesLeft);
            EXPECT_EQ(system->IsAlive(false), c.particlesLeft);
        }
    }
}

TEST_F(EffectWrappersTest, PlaySoundRestartsTheSourceWithTheNewClipAndLoopFlag) {
    // A fresh backend starts without voices, so the counts below come from this test alone.
    auto backend = std::make_shared<engine::NullAudioBackend>();
    engine::AudioSystem::SetBackend(backend);
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    auto first = engine::AudioClip::Create("first", 2.0f);
    auto second = engine::AudioClip::Create("second", 2.0f);

    UtilFunctions::PlaySound(source, first, false);
    // The one-shot adds a voice besides the source's own clip. The next PlaySound has to end both,
    // or more than one voice would be left.
    source->PlayOneShot(first);
    UtilFunctions::PlaySound(source, second, true);
    EXPECT_EQ(source->clip(), second);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    // This is an assert because the next two lines dereference begin(), which is not allowed on an
    // empty container.
    ASSERT_EQ(backend->ActiveVoices().size(), 1u) << "the earlier clip and the one-shot were stopped";
    EXPECT_EQ(backend->ActiveVoices().begin()->second.voice.clip, second);
    EXPECT_TRUE(backend->ActiveVoices().begin()->second.voice.loop);

    // Without a clip nothing changes.
    UtilFunctions::PlaySound(source, nullptr, false);
    EXPECT_EQ(source->clip(), second);
    EXPECT_TRUE(source->isPlaying());

    UtilFunctions::StopSound(source);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->ActiveVoices().empty());
}

TEST_F(EffectWrappersTest, TheWrappersIgnoreAMissingEffectOrSource) {
    UtilFunctions::PlayEffect(nullptr, true);
    UtilFunctions::StopEffect(nullptr, ParticleSystemStopBehavior::StopEmittingAndClear);
    UtilFunctions::PlaySound(nullptr, engine::AudioClip::Create("clip", 1.0f), true);
    UtilFunctions::StopSound(nullptr);
    EXPECT_TRUE(logLines.empty());
}

} // namespace
