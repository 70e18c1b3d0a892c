/*
 * Plays clips on an AudioSource against a NullAudioBackend and checks both what the source reports
 * and which voices the backend holds. The fixture installs the backend before it creates the
 * source, and keeps a pointer to it so that tests can look at its voices. Time moves through
 * Frames, in steps of 0.1 s, so playback positions follow from frame counts. Changes to volume,
 * mute or mixer are read from the backend after one more frame.
 */
#include "engine/EngineTestFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

#include <memory>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::NullAudioBackend;
using engine::Runtime;
using engine::Time;

namespace {

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_shared<NullAudioBackend>();
        AudioSystem::SetBackend(backend);
        source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
    }

    // One frame of the loop as the game runs it: the frame, then the audio system.
    static void Frames(int count, double delta = 0.1) {
        for (int i = 0; i < count; ++i) {
            Runtime::Step(Runtime::Seconds(delta));
            AudioSystem::Update();
        }
    }

    std::shared_ptr<NullAudioBackend> backend;
    // Belongs to the "speaker" object, not to the fixture, and must not be used once that object
    // is destroyed.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthInUnscaledTime) {
    struct Case {
        const char* what;
        float timeScale;
        float pitch;
        bool loop;
        int framesStillPlaying; // frames of 0.1 s after which it still plays
        int framesDone;         // ... and after which it has ended (-1: never)
    };
    // With a clip of one second, 9 frames (0.9 s) still play and 11 (1.1 s) are past the end. The
    // tenth is left out, because sums of 0.1 are not exact and could fall on either side. Pitch 2
    // halves the time to 0.5 s, hence 4 and 6.
    const std::vector<Case> cases = {
        {"normal time", 1.0f, 1.0f, false, 9, 11},
        {"time scale 0 does not hold sound", 0.0f, 1.0f, false, 9, 11},
        {"time scale 2 does not hurry it", 2.0f, 1.0f, false, 9, 11},
        {"pitch 2 plays twice as fast", 1.0f, 2.0f, false, 4, 6},
        {"a loop goes on", 0.0f, 1.0f, true, 30, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The source is shared by the cases, so each starts from a stopped one.
        source->Stop();
        Time::SetTimeScale(c.timeScale);
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->SetClip(AudioClip::Create("one-second", 1.0f));
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        Frames(c.framesStillPlaying);
        EXPECT_TRUE(source->isPlaying());
        if (c.framesDone >= 0) {
            // framesDone counts from the start of the clip, so only the difference is still to
            // run: 11 - 9 = 2.
            Frames(c.framesDone - c.framesStillPlaying);
            EXPECT_FALSE(source->isPlaying());
            EXPECT_FLOAT_EQ(source->time(), 0.0f);
        }
    }
}

TEST_F(AudioSourceTest, TimeRunsWithinTheClipAndHoldsWhilePaused) {
    source->SetClip(AudioClip::Create("two-seconds", 2.0f));
    source->SetLoop(true);
    source->Play();
    Frames(5);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    // 20 frames add 2.0 s, one full pass of the clip: 2.5 s in all wraps to 0.5.
    Frames(20);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f) << "a loop wraps at the clip's end";

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // These 0.7 s must not count: after the 3 frames that follow UnPause the position is 0.8, not
    // 1.5.
    Frames(7);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(3);
    EXPECT_NEAR(source->time(), 0.8f, 1e-4f);

    source->SetLoop(false);
    // From 0.8 s, 11 frames lead to 1.9, still inside the two-second clip; the 2 after them pass
    // its end.
    Frames(11);
    EXPECT_TRUE(source->isPlaying()) << "a loop switched off finishes the pass it is in";
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndAnotherClipStops) {
    source->SetClip(AudioClip::Create("a", 1.0f));
    source->Play();
    Frames(8);
    // Comes at 0.8 s. Without a restart the 8 frames that follow would reach 1.6 s, well past the
    // end of the clip.
    source->Play();
    Frames(8);
    EXPECT_TRUE(source->isPlaying()) << "Play starts the clip from its beginning again";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->SetClip(AudioClip::Create("b", 1.0f));
    EXPECT_FALSE(source->isPlaying()) << "setting another clip stops the one that plays";
    // Checked without a frame in between: the voice is gone from the backend as soon as the clip
    // changes.
    EXPECT_TRUE(backend->ActiveVoices().empty());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    source->SetVolume(0.5f);
    source->SetClip(AudioClip::Create("music", 10.0f));
    source->Play();
    source->PlayOneShot(AudioClip::Create("click", 0.25f), 0.5f);
    source->PlayOneShot(AudioClip::Create("ding", 1.0f));
    EXPECT_EQ(source->clip()->key(), "music") << "a one-shot leaves the clip as it is";
    ASSERT_EQ(backend->ActiveVoices().size(), 3u);
    const auto started = backend->Started();
    // Index 1 is the click, started after the music. Its gain is the source volume times the scale
    // of the call, 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(started[1].gain, 0.25f);
    EXPECT_TRUE(started[1].oneShot);

    // 0.3 s is past the click's 0.25 s, which leaves the music and the one-second ding.
    Frames(3);
    EXPECT_EQ(backend->ActiveVoices().size(), 2u) << "the played-out one-shot is stopped in the backend";
    // Stop ends one-shots as well: the ding would have reached only 0.4 s of its second by the
    // next frame.
    source->Stop();
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->ActiveVoices().empty());

    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Logged("PlayOneShot"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, InactiveSourceRefusesToPlayAndDisablingStops) {
    source->SetClip(AudioClip::Create("a", 5.0f));
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "an object made inactive stops its sources";
    EXPECT_TRUE(backend->ActiveVoices().empty());

    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Logged("disabled audio source"));

    // The object is active again before the component is disabled, so the next refusal comes from
    // the component's own switch.
    source->gameObject().SetActive(true);
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, BackendFollowsTheMixerAndTheSourceVolume) {
    auto mixer = AudioSystem::MainMixer();
    ASSERT_NE(mixer, nullptr);
    source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Master/BGM").at(0));
    source->SetClip(AudioClip::Create("music", 10.0f));
    source->Play();
    ASSERT_EQ(backend->ActiveVoices().size(), 1u);
    const auto& voice = backend->ActiveVoices().begin()->second.voice;
    EXPECT_EQ(voice.groupPath, "Master/BGM");
    EXPECT_FLOAT_EQ(voice.gain, 1.0f);

    struct Step {
        const char* what;
        float bgmDb;
        float volume;
        bool mute;
        float gain;
    };
    // The expected gain is the group's gain times the source volume: -20 dB is 0.1, and half of
    // that is 0.05. The last step shows that neither mute nor the floor ended the voice, as it
    // comes back at full gain.
    const std::vector<Step> steps = {
        {"-20 dB on the group", -20.0f, 1.0f, false, 0.1f}, {"half the source volume", -20.0f, 0.5f, false, 0.05f},
        {"muted source", -20.0f, 0.5f, true, 0.0f},         {"group at the floor", -80.0f, 1.0f, false, 0.0f},
        {"back to full", 0.0f, 1.0f, false, 1.0f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(mixer->SetFloat("BGMVolume", s.bgmDb));
        source->SetVolume(s.volume);
        source->SetMute(s.mute);
        Frames(1);
        EXPECT_NEAR(backend->ActiveVoices().begin()->second.voice.gain, s.gain, 1e-6f);
    }
}

TEST_F(AudioSourceTest, DestroyedSourceEndsItsVoices) {
    source->SetClip(AudioClip::Create("a", 5.0f));
    source->Play();
    engine::Object::Destroy(&source->gameObject());
    // One frame is 0.1 s of a five-second clip, so the voice ends because its source is gone and
    // not because it played out.
    Frames(1);
    EXPECT_TRUE(backend->ActiveVoices().empty());
}

} // namespace
