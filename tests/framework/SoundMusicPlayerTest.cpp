/*
 * Drives a music player made of three stems and checks how their volumes fade with a speed ratio.
 * MakePlayer builds the player and keeps its sources in the fixture, the tests then move engine
 * time forward or call UpdateVolumes directly, and Volumes reads the result back in stem order.
 * The remaining tests cover stem indexes outside the list and a second player created next to the
 * first. MakePlayer has to run before Volumes or the player field is of use.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Sound/MusicPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"

#include <vector>

using engine::AudioClip;
using engine::AudioSource;
using Vantor::Sound::MusicPlayer;

namespace {

class SoundMusicPlayerTest : public EngineTest {
protected:
    // Three stems sounding from the speed ratios 0, 0.5 and 1.
    MusicPlayer* MakePlayer() {
        // The batch lives until the function returns, so the stems are in the list before it goes
        // out of scope.
        engine::SpawnBatch batch;
        engine::GameObject* object = engine::GameObject::Create("MusicPlayer");
        player = object->AddComponent<MusicPlayer>();
        for (float ratio : {0.0f, 0.5f, 1.0f}) {
            AudioSource* source = object->AddComponent<AudioSource>();
            player->stems.push_back({source, AudioClip::Create("stem", 8.0f), ratio});
            sources.push_back(source);
        }
        return player;
    }

    std::vector<float> Volumes() const {
        std::vector<float> out;
        for (AudioSource* s : sources)
            out.push_back(s->volume());
        return out;
    }

    MusicPlayer* player = nullptr;
    std::vector<AudioSource*> sources;
};

TEST_F(SoundMusicPlayerTest, StemsStartSilentAndTheBaseStemComesInAfterASettle) {
    MakePlayer();
    engine::Runtime::Step(engine::Runtime::Seconds(0.01));
    for (AudioSource* s : sources)
        EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.1), engine::Runtime::Seconds(0.01));
    EXPECT_EQ(Volumes(), (std::vector<float>{0.1f, 0.0f, 0.0f}));
}

TEST_F(SoundMusicPlayerTest, VolumesMoveTowardsTheirTargetsByHalfPerSecond) {
    MakePlayer();
    player->maxVolume = 0.5f;
    // UpdateVolumes is later called without a time argument. At half a unit per second, 0.2 s
    // gives the 0.1 by which the rows below change.
    engine::Runtime::Step(engine::Runtime::Seconds(0.2)); // one frame of 0.2 s: steps of 0.1
    struct Step {
        float ratio;
        std::vector<float> volumes;
    };
    // Rows build on each other because volumes are not reset between them. In the third row the
    // ratio drops to 0, so the second stem falls from 0.2 to 0.1 while the base stem still rises
    // to 0.3. In the last row the base stem stays at 0.5, the maxVolume set above.
    const std::vector<Step> steps = {
        {0.5f, {0.1f, 0.1f, 0.0f}}, {0.5f, {0.2f, 0.2f, 0.0f}}, {0.0f, {0.3f, 0.1f, 0.0f}},
        {0.0f, {0.4f, 0.0f, 0.0f}}, {2.0f, {0.5f, 0.1f, 0.1f}}, {2.0f, {0.5f, 0.2f, 0.2f}},
    };
    // Wipes whatever the frame above did to the volumes, since the first row counts from zero.
    for (auto& s : sources)
        s->SetVolume(0.0f);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.ratio);
        player->UpdateVolumes(s.ratio);
        const auto volumes = Volumes();
        for (std::size_t i = 0; i < volumes.size(); ++i)
            EXPECT_NEAR(volumes[i], s.volumes[i], 1e-5f);
    }
}

TEST_F(SoundMusicPlayerTest, StemsBeyondTheListAreRefused) {
    MakePlayer();
    auto clip = AudioClip::Create("new", 1.0f);
    player->SetStem(2, clip);
    EXPECT_EQ(player->GetStem(2), clip);
    // With three stems the valid indexes are 0 to 2, so these are the nearest misses on either
    // side.
    for (int index : {3, -1}) {
        SCOPED_TRACE(index);
        logLines.clear();
        player->SetStem(index, clip);
        EXPECT_TRUE(Logged("error: Vantor.Sound.MusicPlayer::SetStem - Trying to set an undefined stem"));
        EXPECT_EQ(player->GetStem(index), nullptr);
    }
}

TEST_F(SoundMusicPlayerTest, FirstPlayerIsTheInstanceAndLaterOnesDestroyThemselves) {
    MusicPlayer* first = MakePlayer();
    engine::GameObject::Create("Second")->AddComponent<MusicPlayer>();
    engine::Runtime::Step();
    EXPECT_EQ(MusicPlayer::instance(), first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

} // namespace
