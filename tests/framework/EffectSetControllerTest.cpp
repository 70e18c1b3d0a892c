/*
 * Plays named sets that join several effects with one sound, and checks that a set controller
 * passes each part on to the effect and sound controllers beside it. The fixture builds one owner
 * with four sets and loads it, so every test begins with filled pools and nothing playing. Effects
 * are then observed through the effect controller and its pools, sounds through the audio source
 * and the backend's records. Those records grow with each sound started, so a test that compares
 * them across several plays has to clear them in between.
 */
#include "EffectTestRig.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Runtime;

// Shared set-up for the tests below. The sets cover the combinations that matter: effects with
// sound, sound alone, an effect alone, and a list in which one effect name has no entry.
class EffectSetTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The clips are created before MakeOwner because its callback puts them into the sound
        // controller's list.
        spawnClip = engine::AudioClip::Create("sound/fx/spawn", 0.3f);
        touchClip = engine::AudioClip::Create("sound/fx/touch", 0.1f);
        MakeOwner([&] {
            // Effect name and pool name are the same here, so one string serves for both
            // PlayingEffect and PoolOf.
            fx->list = {Placed("FxBurst", "FxBurst", Burst(0.2f, 0.25f, 0.5f)),
                        Placed("FxRing", "FxRing", Burst(0.2f, 0.25f, 0.5f))};
            sfx->audioClips = {spawnClip, touchClip};
            sets->sets = {
                {"FxSpawn", {"FxBurst", "FxRing"}, "sound/fx/spawn"},
                {"FxTouch", {}, "sound/fx/touch"},
                {"Disappear", {"FxBurst"}, ""},
                {"Broken", {"FxMissing", "FxRing"}, ""},
            };
        });
        // Loading the sets also loads the effect controller, so no test calls fx->Load itself.
        sets->Load();
    }

    std::shared_ptr<engine::AudioClip> spawnClip;
    std::shared_ptr<engine::AudioClip> touchClip;
};

TEST_F(EffectSetTest, ControllersLeftUnsetAreTheOnesOnTheSameObject) {
    // The fixture assigns neither controller, so these pointers can only come from the lookup on
    // the owner.
    EXPECT_EQ(sets->fxController.Get(), fx);
    EXPECT_EQ(sets->sfxController.Get(), sfx);
    EXPECT_EQ(sfx->Source(), source);
    EXPECT_TRUE(fx->IsLoaded());
}

TEST_F(EffectSetTest, ASetPlaysItsEffectsAtThePositionAndItsSound) {
    struct Case {
        const char* set;
        std::vector<std::string> effects;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        {"FxSpawn", {"FxBurst", "FxRing"}, {"sound/fx/spawn"}},
        {"FxTouch", {}, {"sound/fx/touch"}},
        {"Disappear", {"FxBurst"}, {}},
        // An effect name no entry has is skipped; the rest of the set plays.
        {"Broken", {"FxRing"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // Sounds started by earlier cases would otherwise appear in ClipsStarted and break the
        // comparison.
        backend->ClearRecords();
        sets->Play(c.set, {7, 1, 0});
        std::vector<std::string> playing;
        // Names are probed in a fixed order, the same as in the expected lists, because comparing
        // the vectors depends on order.
        for (const char* name : {"FxBurst", "FxRing"})
            if (EffectObject* effect = fx->PlayingEffect(name)) {
                playing.push_back(name);
                EXPECT_EQ(effect->gameObject().transform().Position(), (engine::Vector3{7, 1, 0}));
            }
        EXPECT_EQ(playing, c.effects);
        EXPECT_EQ(ClipsStarted(), c.sounds);
        // Clears the stage for the next case. Without it the FxRing of "FxSpawn" would still be
        // playing when "Disappear" expects FxBurst alone.
        sets->AllStop();
        EXPECT_EQ(fx->PlayingCount(), 0u);
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_TRUE(Logged("FXController::Play: Can't find effect. name(FxMissing)"));
}

TEST_F(EffectSetTest, PlayingASetTwiceKeepsOneInstancePerEffectAndOverlapsTheSounds) {
    sets->Play("FxSpawn", {0, 0, 0});
    // Effects and sounds differ on a repeat: each effect's instance goes back and is reused, so
    // the pools stay at one, while the sound is started a second time.
    sets->Play("FxSpawn", {1, 0, 0});
    EXPECT_EQ(fx->PlayingCount(), 2u);
    EXPECT_EQ(PoolOf("FxBurst")->InstantiatedNum(), 1);
    EXPECT_EQ(PoolOf("FxRing")->InstantiatedNum(), 1);
    EXPECT_EQ(ClipsStarted(), (std::vector<std::string>{"sound/fx/spawn", "sound/fx/spawn"}));
    int sounding = 0;
    // No time passes between the two plays, so both 0.3 s voices are still active when they are
    // counted.
    for (const auto& [id, voice] : backend->ActiveVoices())
        sounding += voice.voice.oneShot ? 1 : 0;
    EXPECT_EQ(sounding, 2) << "the second sound does not cut the first";
}

TEST_F(EffectSetTest, StoppingASetStopsItsEffectsAndItsSound) {
    sets->Play("FxSpawn", {});
    ASSERT_TRUE(source->isPlaying());
    sets->Stop("FxSpawn");
    EXPECT_EQ(fx->PlayingCount(), 0u);
    EXPECT_FALSE(source->isPlaying());

    // A set without a sound leaves the source alone.
    sets->Play("FxTouch", {});
    // The touch sound is still running when this set starts and stops, so a Stop that silenced the
    // source regardless of the set would be caught below.
    sets->Play("Disappear", {});
    sets->Stop("Disappear");
    EXPECT_EQ(fx->PlayingEffect("FxBurst"), nullptr);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(EffectSetTest, FinishedEffectsOfASetReturnToTheirPools) {
    sets->Play("FxSpawn", {});
    // 0.6 s lies just past the 0.5 s end check, and the particles are gone by 0.45 s, so no Stop
    // is needed.
    Runtime::RunFor(Runtime::Seconds(0.6));
    EXPECT_EQ(fx->PlayingCount(), 0u);
    EXPECT_EQ(PoolOf("FxBurst")->IdleCount(), 1u);
    EXPECT_EQ(PoolOf("FxRing")->IdleCount(), 1u);
}

TEST_F(EffectSetTest, UnknownNamesAreLoggedAndNothingPlays) {
    struct Case {
        const char* what;
        std::function<void()> call;
        // The expected text includes the level: an unknown set is an error, an unknown sound a
        // warning.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"play of a set", [&] { sets->Play("FxNope", {}); },
         "error: EffectSetController::Play: Can't find effect set. name(FxNope)"},
        {"stop of a set", [&] { sets->Stop("FxNope"); },
         "error: EffectSetController::Stop: Can't find effect set. name(FxNope)"},
        {"a sound", [&] { sfx->Play("sound/fx/nope"); },
         "warning: SFXController::Play: Can't find effect. name(sound/fx/nope)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        c.call();
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_EQ(fx->PlayingCount(), 0u);
        // The records are not cleared between cases, so this also covers the calls before it.
        EXPECT_TRUE(backend->Started().empty());
    }
}

// Goes to the sound controller directly, using the names given to AudioClip::Create; the list
// itself holds only clips and no separate keys.
TEST_F(EffectSetTest, SoundsAreFoundByTheClipsOwnName) {
    sfx->Play("sound/fx/touch");
    sfx->Play("sound/fx/spawn");
    EXPECT_EQ(ClipsStarted(), (std::vector<std::string>{"sound/fx/touch", "sound/fx/spawn"}));
    EXPECT_EQ(source->clip(), nullptr) << "one-shots leave the source's own clip alone";
    // Stopping has to end one-shots too, although they are not the source's own clip.
    sfx->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(EffectSetTest, RepeatedSetNamesKeepTheFirstAndWarn) {
    EffectSetController* other = nullptr;
    {
        // Awake reads the sets, so it must wait until they are assigned. The batch holds it back
        // until this scope closes, which is why the warning is checked only after the brace.
        engine::SpawnBatch batch;
        other = owner->AddComponent<EffectSetController>();
        other->sets = {{"FxSpawn", {"FxBurst"}, ""}, {"FxSpawn", {"FxRing"}, ""}};
    }
    EXPECT_TRUE(Logged("EffectSetController::Awake: effect set name used twice. name(FxSpawn)"));
    // The first entry lists FxBurst and the repeat FxRing, so the effect that plays tells which
    // entry was kept. It comes from the same effect controller, already loaded by the fixture.
    other->Play("FxSpawn", {});
    EXPECT_NE(fx->PlayingEffect("FxBurst"), nullptr);
    EXPECT_EQ(fx->PlayingEffect("FxRing"), nullptr);
}

} // namespace
