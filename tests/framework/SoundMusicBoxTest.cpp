/*
 * Checks the box that plays a looping list of music tracks and a pool of effect sources. The
 * fixture writes short silent WAV files and a catalogue into a temporary folder and installs a
 * backend that records each started voice, so nothing is heard and tests can read what played.
 * Music runs as a routine over frames: it loads a clip, plays it, waits out its length, releases
 * it and goes on to the next. Effects take the pool in turn and pass over sources reserved by
 * timed effects. Clips run on real time while waits and reservations run on game time, so several
 * tests set the time scale to zero to tell them apart.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Sound/MusicBox.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using engine::AudioClip;
using engine::AudioSource;
using Vantor::Sound::MusicBox;
using SfxType = MusicBox::SfxType;

namespace {

// A silent mono 16-bit WAV of 8000 samples per second.
void WriteWav(const std::filesystem::path& path, double seconds) {
    // The cast drops any part of a sample before the doubling to bytes, so the data stays in whole
    // samples: 0.5 seconds gives 4000 samples and 8000 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(seconds * 8000.0) * 2u;
    std::vector<unsigned char> b;
    // WAV numbers are little-endian, so the low byte goes first whatever the machine: 8000 is
    // written as 40 1F 00 00 in hex.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    // Takes exactly four characters and no terminator, which is why the format tag needs its
    // trailing space.
    auto id = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    id("RIFF");
    // The size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data header make 36. A clip of 0.5 seconds therefore states 8036.
    put32(36 + dataBytes);
    id("WAVE");
    id("fmt ");
    put32(16);
    // Format 1 is plain PCM, followed by one channel. The later fields must agree with these: 2
    // bytes a sample frame times 8000 a second gives the 16000 bytes a second.
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    id("data");
    put32(dataBytes);
    // Zero is silence for signed 16-bit samples.
    b.resize(b.size() + dataBytes, 0);
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class SoundMusicBoxTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_shared<engine::NullAudioBackend>();
        engine::AudioSystem::SetBackend(backend);

        _savedContent = engine::Paths::ContentDir();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("sound-musicbox-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "engine");
        WriteWav(dir / "a.wav", 0.5);
        WriteWav(dir / "b.wav", 0.3);
        WriteWav(dir / "c.wav", 0.2);
        // Written through a temporary stream too, so the text is on disk before the catalogue is
        // loaded below.
        std::ofstream(dir / "engine" / "catalogue.json") << R"({"id":"main","version":1,"bundles":[],"entries":[
            {"key":"BGM/A","kind":"AudioClip","file":"a.wav"},
            {"key":"BGM/B","kind":"AudioClip","file":"b.wav"},
            {"key":"BGM/C","kind":"AudioClip","file":"c.wav"}]})";
        engine::Paths::SetContentDir(dir.string());
        ASSERT_TRUE(engine::Assets::LoadCatalogue((dir / "engine" / "catalogue.json").string()));
    }
    // The content folder is a global setting, so the old path is put back before the temporary
    // folder is removed; later tests would otherwise look in a folder that no longer exists.
    void TearDown() override {
        engine::Paths::SetContentDir(_savedContent);
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }

    // The box as a scene would hold it: a music source on its object and `sfxSources` effect sources on a child.
    MusicBox* MakeBox(std::vector<std::string> tracks, int sfxSources = 2) {
        // Open until the return, so the box gets its source, effect object and tracks inside the
        // batch. The effect sources are added before the box, which collects them into its pool at
        // creation.
        engine::SpawnBatch batch;
        engine::GameObject* root = engine::GameObject::Create("MusicBox");
        music = root->AddComponent<AudioSource>();
        sfxObject = engine::GameObject::Create("SFX", root);
        for (int i = 0; i < sfxSources; ++i)
            sfxObject->AddComponent<AudioSource>();
        box = root->AddComponent<MusicBox>();
        box->bgmAudioSource = music;
        box->goSfx = sfxObject;
        for (auto& key : tracks)
            box->bgmReferences.emplace_back(key);
        return box;
    }

    // Steps the game clock and then the audio once per frame, so a clip that ends is noticed in
    // the same frame. With the default delta, ten frames are one second.
    static void Frames(int count, double delta = 0.1) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Step(engine::Runtime::Seconds(delta));
            engine::AudioSystem::Update();
        }
    }

    // The keys of the clips started on the music source so far.
    std::vector<std::string> MusicStarted() const {
        std::vector<std::string> keys;
        // The records of the backend cover effects as well, so only keys that begin with "BGM/"
        // count as music; a voice without a clip is skipped.
        for (const auto& voice : backend->Started())
            if (voice.clip && voice.clip->key().rfind("BGM/", 0) == 0)
                keys.push_back(voice.clip->key());
        return keys;
    }

    // A source can still hold its clip after it has stopped, so holding the clip is not enough and
    // it must be playing as well. Gives -1 when no source qualifies.
    int SourceIndexPlaying(const std::shared_ptr<AudioClip>& clip) const {
        const auto& pool = box->SfxAudioSources();
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (pool[i] && pool[i]->clip() == clip && pool[i]->isPlaying())
                return static_cast<int>(i);
        return -1;
    }

    // Shared with the audio system, so the fixture can still read the records after the box is
    // gone.
    std::shared_ptr<engine::NullAudioBackend> backend;
    std::filesystem::path dir;
    MusicBox* box = nullptr;
    AudioSource* music = nullptr;
    engine::GameObject* sfxObject = nullptr;

private:
    std::string _savedContent;
};

TEST_F(SoundMusicBoxTest, TracksPlayInOrderWithOnlyTheCurrentClipLoaded) {
    MakeBox({"BGM/A", "BGM/B", "BGM/C"});
    box->PlayBGM();
    EXPECT_TRUE(MusicStarted().empty()) << "the clip loads on a later frame";

    std::vector<engine::AssetHandle<AudioClip>> handles;
    // The three clips last one second together, about ten frames plus loading, so 60 frames leave
    // ample room and the limit only stops a box that got stuck. The fourth start shows the list
    // wrapping round to the first track.
    for (int frame = 0; frame < 60 && MusicStarted().size() < 4; ++frame) {
        Frames(1);
        // A different state means the box has moved on to another load. Copies of its handles are
        // collected, since a copy turns invalid when the box releases the clip.
        if (handles.empty() || handles.back().State() != box->BgmAssetHandle().State()) {
            if (box->BgmAssetHandle().IsValid())
                handles.push_back(box->BgmAssetHandle());
            // Leaves out the newest handle, which may be in use. Adding to i instead of
            // subtracting from the size keeps an empty list from wrapping round.
            for (std::size_t i = 0; i + 1 < handles.size(); ++i)
                EXPECT_FALSE(handles[i].IsValid()) << "track " << i << " is released before the next one loads";
        }
    }
    EXPECT_EQ(MusicStarted(), (std::vector<std::string>{"BGM/A", "BGM/B", "BGM/C", "BGM/A"}));
    // The index counts 0, 1, 2 and returns to 0 for the fourth start.
    EXPECT_EQ(box->BgmIndex(), 0);
    EXPECT_TRUE(box->IsLoadedBGMAssetReference());
    EXPECT_FALSE(music->loop()) << "each track plays once";
    EXPECT_TRUE(Logged("info: Vantor.Sound.MusicBox::PlayBGMRoutine: AudioClip(BGM/B) 로딩 성공, length=0.3"));

    box->StopBGM();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(box->IsLoadedBGMAssetReference());
    EXPECT_FALSE(handles.back().IsValid()) << "stopping releases the clip that played";
}

TEST_F(SoundMusicBoxTest, MusicWaitsOnGameTimeWhileTheClipRunsOnRealTime) {
    MakeBox({"BGM/A", "BGM/B"});
    box->PlayBGM();
    Frames(1);
    ASSERT_EQ(MusicStarted().size(), 1u);
    // Ten frames are one real second, twice the length of the first clip, while game time stands
    // still.
    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FALSE(music->isPlaying()) << "the clip has played out in unscaled time";
    EXPECT_EQ(MusicStarted().size(), 1u) << "the next track waits for game time";
    engine::Time::SetTimeScale(1.0f);
    // Game time has to cover the wait for the 0.5 second clip, and the next clip needs a frame to
    // load, so six frames are run.
    Frames(6);
    EXPECT_EQ(MusicStarted(), (std::vector<std::string>{"BGM/A", "BGM/B"}));
}

TEST_F(SoundMusicBoxTest, StopWhileLoadingPlaysNothingAndKeepsNothingLoaded) {
    MakeBox({"BGM/A"});
    box->PlayBGM();
    // Copied before the stop, because the handle of the box itself may no longer refer to this
    // load afterwards.
    const auto pending = box->BgmAssetHandle();
    ASSERT_TRUE(pending.IsValid());
    box->StopBGM();
    EXPECT_FALSE(box->IsMusicRoutineRunning());
    EXPECT_FALSE(pending.IsValid()) << "the load in flight is let go";
    // Gives a load that was not really cancelled time to finish and start playing.
    Frames(10);
    EXPECT_TRUE(MusicStarted().empty());
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundMusicBoxTest, MissingMusicIsWarnedAndNothingPlays) {
    struct Case {
        const char* what;
        std::vector<std::string> tracks;
        const char* warning;
        int indexAfter;
    };
    // The index tells how far each attempt came: with no tracks it stays at -1, in the other two
    // it has moved to the first entry. The last case lists a playable second track to show that a
    // failed one is not skipped over.
    const std::vector<Case> cases = {
        {"no references", {}, "warning: Vantor.Sound.MusicBox::PlayBGM: 등록된 BGM 이 없음.", -1},
        {"a reference without a key", {""}, "warning: Vantor.Sound.MusicBox::PlayBGM: 등록된 BGM에 에셋이 없음.", 0},
        {"a key the catalogue lacks",
         {"BGM/Nope", "BGM/A"},
         "warning: Vantor.Sound.MusicBox::PlayBGMRoutine: AudioClip(BGM/Nope) 로딩 실패.",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        // Messages and started voices of the previous case would otherwise satisfy or break the
        // checks of this one.
        backend->ClearRecords();
        MakeBox(c.tracks);
        box->PlayBGM();
        Frames(20);
        EXPECT_TRUE(Logged(c.warning));
        EXPECT_TRUE(MusicStarted().empty()) << "no further music until the next PlayBGM";
        EXPECT_EQ(box->BgmIndex(), c.indexAfter);
        // Each case makes its own box, so the old one is removed and given a frame to go before
        // the next is built.
        engine::Object::Destroy(&box->gameObject());
        Frames(1);
    }
}

TEST_F(SoundMusicBoxTest, FailedTrackEndsTheMusicUntilTheNextPlay) {
    MakeBox({"BGM/Nope", "BGM/B"});
    box->PlayBGM();
    Frames(5);
    EXPECT_TRUE(MusicStarted().empty());
    // The failed attempt has already moved the index to 0, so this call goes on with entry 1
    // instead of trying the missing clip again.
    box->PlayBGM();
    Frames(2);
    EXPECT_EQ(MusicStarted(), (std::vector<std::string>{"BGM/B"}));
}

TEST_F(SoundMusicBoxTest, DestroyingTheBoxStopsAndReleasesItsMusic) {
    MakeBox({"BGM/A"});
    box->PlayBGM();
    Frames(1);
    // Copied while the box lives; after the destruction neither the box nor the music source on
    // the same object may be touched, so the last checks use this copy and the backend.
    const auto playing = box->BgmAssetHandle();
    ASSERT_TRUE(playing.IsValid());
    ASSERT_TRUE(music->isPlaying());
    engine::Object::Destroy(&box->gameObject());
    Frames(1);
    EXPECT_FALSE(playing.IsValid());
    EXPECT_TRUE(backend->ActiveVoices().empty());
}

TEST_F(SoundMusicBoxTest, EffectSourcesAreUsedInTurnAndReservedOnesSkipped) {
    MakeBox({}, 2);
    ASSERT_EQ(box->SfxAudioSources().size(), 2u) << "the sources on goSfx join the pool at creation";
    const auto click = AudioClip::Create("click", 1.0f);
    const auto tune = AudioClip::Create("tune", 10.0f);

    struct Play {
        const char* what;
        float playtime; // < 0: an untimed effect
        int index;
        std::size_t poolSize;
    };
    // No frame runs during these plays, so no reservation can end between them. After the timed
    // effect takes 1, the next search starts behind it and finds 0, and the one after passes over
    // 1 and finds 0 again. Once 0 is reserved too, the box adds source 2 instead of cutting off a
    // reserved one.
    const std::vector<Play> plays = {
        {"first source", -1.0f, 0, 2},
        {"second source", -1.0f, 1, 2},
        {"back to the first, cutting it off", -1.0f, 0, 2},
        {"a timed effect reserves the next", 3.0f, 1, 2},
        {"the reserved one is skipped", -1.0f, 0, 2},
        {"and skipped again", -1.0f, 0, 2},
        {"reserving the last free one", 3.0f, 0, 2},
        {"every source reserved: a new one is added", -1.0f, 2, 3},
        {"only the new one is free", -1.0f, 2, 3},
    };
    for (const auto& p : plays) {
        SCOPED_TRACE(p.what);
        // The sign picks the overload: without a playtime the source is used but not reserved, so
        // a later effect may cut it off.
        if (p.playtime < 0)
            box->PlaySFX(click);
        else
            box->PlaySFX(tune, p.playtime);
        EXPECT_EQ(box->SfxAudioIndex(), p.index);
        EXPECT_EQ(box->SfxAudioSources().size(), p.poolSize);
        EXPECT_TRUE(box->SfxAudioSources()[static_cast<std::size_t>(p.index)]->isPlaying());
    }
    EXPECT_EQ(sfxObject->GetComponents<AudioSource>().size(), 3u) << "the new source lives on goSfx";
    EXPECT_FALSE(box->SfxAudioSources()[0]->clip() == click) << "the reserved source still holds its tune";
}

TEST_F(SoundMusicBoxTest, ReservationLastsItsPlaytimeInGameTime) {
    MakeBox({}, 1);
    const auto tune = AudioClip::Create("tune", 1.0f);
    box->PlaySFX(tune, 2.0f);
    EXPECT_EQ(box->SkipIndexs(), (std::vector<int>{0}));

    engine::Time::SetTimeScale(0.0f);
    // Fifteen frames are 1.5 real seconds, past the end of the one second clip, but none of the
    // two seconds of reserved game time has gone by.
    Frames(15);
    EXPECT_FALSE(box->SfxAudioSources()[0]->isPlaying()) << "the clip itself runs on real time";
    EXPECT_EQ(box->SkipIndexs(), (std::vector<int>{0})) << "the reservation waits on game time";

    engine::Time::SetTimeScale(1.0f);
    // The reservation lasts 20 frames of game time; one more keeps rounding of the frame times
    // from deciding the result.
    Frames(21);
    EXPECT_TRUE(box->SkipIndexs().empty());

    // A reservation that ends stops its source even when it still plays.
    const auto longTune = AudioClip::Create("long", 10.0f);
    // Half a second of a ten second clip: after three frames, 0.3 seconds, it still plays, and
    // after six, 0.6 seconds, the end of the reservation has cut it off.
    box->PlaySFX(longTune, 0.5f);
    Frames(3);
    EXPECT_TRUE(box->SfxAudioSources()[0]->isPlaying());
    Frames(3);
    EXPECT_FALSE(box->SfxAudioSources()[0]->isPlaying());
    EXPECT_TRUE(box->SkipIndexs().empty());
}

TEST_F(SoundMusicBoxTest, StopAllSfxStopsThePoolButKeepsReservations) {
    MakeBox({}, 2);
    // The timed effect reserves source 0 and the plain one goes to source 1, so the list should
    // hold only the 0 after the stop.
    box->PlaySFX(AudioClip::Create("tune", 5.0f), 4.0f);
    box->PlaySFX(AudioClip::Create("click", 5.0f));
    box->StopAllSFX();
    for (const auto& source : box->SfxAudioSources())
        EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(box->SkipIndexs(), (std::vector<int>{0}));
}

TEST_F(SoundMusicBoxTest, EffectTypesAndAreaOpeningsPlayTheirClips) {
    MakeBox({}, 2);
    std::vector<std::pair<SfxType, std::shared_ptr<AudioClip>>> clips;
    for (SfxType type : {SfxType::DefaultTouch, SfxType::OpenPlaza, SfxType::OpenFarm, SfxType::OpenAquarium,
                         SfxType::OpenForest, SfxType::OpenDesert}) {
        auto clip = AudioClip::Create(MusicBox::ToString(type), 1.0f);
        box->sfxs.push_back({type, clip});
        clips.emplace_back(type, clip);
    }
    // A second entry of a type is never reached.
    box->sfxs.push_back({SfxType::DefaultTouch, AudioClip::Create("second touch", 1.0f)});
    // Looks up the clip made for a type, so the checks compare the very object that was
    // registered. An unknown type gives an empty pointer.
    auto clipOf = [&](SfxType type) {
        for (auto& [t, clip] : clips)
            if (t == type)
                return clip;
        return std::shared_ptr<AudioClip>();
    };

    box->PlaySFX(SfxType::DefaultTouch);
    EXPECT_GE(SourceIndexPlaying(clipOf(SfxType::DefaultTouch)), 0);

    struct Case {
        Managed::AreaCode area;
        SfxType sound; // None: nothing plays
    };
    const std::vector<Case> cases = {
        {Managed::AreaCode::Plaza, SfxType::OpenPlaza},       {Managed::AreaCode::Farm, SfxType::OpenFarm},
        {Managed::AreaCode::Aquarium, SfxType::OpenAquarium}, {Managed::AreaCode::Forest, SfxType::OpenForest},
        {Managed::AreaCode::Desert, SfxType::OpenDesert},     {Managed::AreaCode::FlowerShop, SfxType::None},
        {Managed::AreaCode::FlowerWorkshop, SfxType::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.area));
        // Silences the pool first, so a clip left playing by an earlier case cannot be taken for
        // the one expected now.
        box->StopAllSFX();
        logLines.clear();
        // The records grow through the whole test, so silence is shown by an unchanged count and
        // not by an empty list.
        const std::size_t startsBefore = backend->Started().size();
        box->PlayOpenAreaSFX(c.area);
        if (c.sound == SfxType::None) {
            EXPECT_EQ(backend->Started().size(), startsBefore);
            EXPECT_TRUE(logLines.empty()) << "an area without an opening sound logs nothing";
        } else {
            EXPECT_GE(SourceIndexPlaying(clipOf(c.sound)), 0);
        }
    }

    logLines.clear();
    // This type was never registered above, so the search through the entries ends without a clip
    // and only warns.
    box->PlaySFX(SfxType::TouchFactory);
    EXPECT_TRUE(Logged("warning: Vantor.Sound.MusicBox::PlaySFX: 해당 타입의 데이터가 없음. sfx type(TouchFactory)"));
}

TEST_F(SoundMusicBoxTest, PoolWithoutSourcesWarnsAndPlaysNothing) {
    MakeBox({}, 0);
    sfxObject = nullptr;
    // Without this object the box has nowhere to add a source, so the empty pool cannot grow the
    // way a fully reserved one does.
    box->goSfx = nullptr;
    box->PlaySFX(AudioClip::Create("click", 1.0f));
    box->PlaySFX(AudioClip::Create("tune", 1.0f), 1.0f);
    // Two matches are expected, one for each overload: the timed call has to give the same warning
    // as the plain one.
    EXPECT_EQ(std::count_if(
                  logLines.begin(), logLines.end(),
                  [](const std::string& l) {
                      return l.find(
                                 "warning: Vantor.Sound.MusicBox::PlaySFX: 세팅되어 있는 SFX AudioSource 가 없음.") !=
                             std::string::npos;
                  }),
              2);
    EXPECT_TRUE(backend->Started().empty());
}

TEST_F(SoundMusicBoxTest, FullyReservedPoolWithoutItsObjectGivesUpInsteadOfWaiting) {
    MakeBox({}, 1);
    box->PlaySFX(AudioClip::Create("tune", 5.0f), 5.0f);
    // The only source is reserved and then goes with its object, so there is neither a free source
    // nor a place for a new one. A search that kept going round until one came free would never
    // return here.
    engine::Object::Destroy(sfxObject);
    Frames(1);
    box->PlaySFX(AudioClip::Create("click", 1.0f));
    // -1 stands for no usable source, so a caller has to check for it before indexing the pool.
    EXPECT_EQ(box->GetUsableIndex(), -1);
    EXPECT_TRUE(Logged("GetUsableIndex"));
}

} // namespace
