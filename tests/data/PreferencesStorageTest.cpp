/*
 * Checks how PreferencesStorage loads, changes, saves and clears its one JSON record, held under
 * the key "Preferences" in PlayerPrefs. The fixture puts PlayerPrefs in memory and listens to the
 * static save event, so a test can compare the stored text, the number of saves and the dirty
 * flag. Most tests go through LoadClean first, which makes later dirtiness or saves the result of
 * the test's own calls. The change events are static as well, shared by the storages a test
 * creates.
 */
#include "engine/EngineTestFixture.h"

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/data/storages/PreferencesStorage.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using MixerGroup = PreferencesStorage::MixerGroup;

// Compared as exact text, so field order and number format count too. A new field or a changed
// default in the storage has to be repeated here.
constexpr const char* kDefaultRecord = R"({"languageCode":"","usePush":true,"useLocalPush":true,"useSleepMode":true,)"
                                       R"("useChatting":true,"masterVolume":0.5,"bgmVolume":0.5,"sfxVolume":0.5})";

class PreferencesStorageTest : public EngineTest {
protected:
    // The store is switched to memory before a test creates its storage, so Load finds it empty
    // unless the test writes a record itself.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        // Reading the store inside the handler, rather than after Save returns, is what proves the
        // order of writing and raising. The event's data must also serialize to the text that was
        // written.
        PreferencesStorage::OnSavedPreferencesData.Subscribe([this](const PreferencesStorage::StorageData& data) {
            // The record is already under its key when the event arrives.
            savedTexts.push_back(engine::PlayerPrefs::GetString("Preferences"));
            EXPECT_EQ(savedTexts.back(), engine::Json::ToJson(data));
        });
    }

    // A storage loaded from whatever the store holds, then saved so that it starts clean.
    void LoadClean(PreferencesStorage& storage) {
        // Save's result is ignored: on an empty store Load has already written the defaults and
        // Save has nothing to do, while a record that left the storage dirty is written here.
        storage.Load();
        storage.Save();
        // Drops the texts saved during preparation, so a test's count starts at zero.
        savedTexts.clear();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(storage.IsDirty());
    }

    // One entry for each save event, in the order they were raised.
    std::vector<std::string> savedTexts;
};

TEST_F(PreferencesStorageTest, FirstRunWritesTheDefaultsAtOnce) {
    PreferencesStorage storage;
    // The object holds the defaults from construction, before the store is looked at.
    EXPECT_EQ(storage.ToJson(), kDefaultRecord);

    EXPECT_TRUE(storage.Load());
    EXPECT_TRUE(storage.IsLoaded());
    EXPECT_FALSE(storage.IsDirty()) << "the defaults are written while loading";
    EXPECT_EQ(engine::PlayerPrefs::GetString("Preferences"), kDefaultRecord);
    // Loading alone raised exactly one save event; the refused Save below must leave that count at
    // 1.
    EXPECT_EQ(savedTexts, std::vector<std::string>{kDefaultRecord});
    EXPECT_TRUE(Logged("PreferencesStorage::Save"));
    EXPECT_FALSE(storage.Save()) << "nothing left to write";
    EXPECT_EQ(savedTexts.size(), 1u);
}

TEST_F(PreferencesStorageTest, StoredRecordIsReadBackCleanAndLoadsOnce) {
    // Five of the eight values differ from the defaults, so reading them back cannot succeed by
    // leaving the defaults in place. The sfxVolume of 0.0 is what makes SFXMaster muted below.
    engine::PlayerPrefs::SetString("Preferences", R"({"languageCode":"ko","usePush":false,"useLocalPush":true,)"
                                                  R"("useSleepMode":false,"useChatting":true,"masterVolume":0.25,)"
                                                  R"("bgmVolume":0.75,"sfxVolume":0.0})");
    PreferencesStorage storage;
    EXPECT_TRUE(storage.Load());
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(savedTexts.empty());
    EXPECT_EQ(storage.GetLanguageCode(), "ko");
    EXPECT_FALSE(storage.GetUsePush());
    EXPECT_FALSE(storage.GetUseSleepMode());
    EXPECT_FLOAT_EQ(storage.GetVolume(MixerGroup::Master), 0.25f);
    EXPECT_FLOAT_EQ(storage.GetVolume(MixerGroup::BGM), 0.75f);
    EXPECT_TRUE(storage.IsMuted(MixerGroup::SFXMaster));

    // The store still says "ko", so a second load that read it again would undo this change.
    storage.SetLanguageCode("en");
    EXPECT_FALSE(storage.Load()) << "a second load without a clear";
    EXPECT_EQ(storage.GetLanguageCode(), "en") << "unsaved changes survive it";
}

TEST_F(PreferencesStorageTest, SwitchesRaiseOnlyOnChange) {
    // Pairs a switch's member functions with its event, so one loop can put the four switches
    // through the same steps. The event is held by reference because it is the storage class's
    // static object.
    struct Switch {
        const char* name;
        std::function<void(PreferencesStorage&, bool)> set;
        std::function<bool(const PreferencesStorage&)> get;
        engine::Event<bool>& changed;
    };
    const std::vector<Switch> switches{
        {"usePush", &PreferencesStorage::SetUsePush, &PreferencesStorage::GetUsePush,
         PreferencesStorage::OnUpdateUsePush},
        {"useLocalPush", &PreferencesStorage::SetUseLocalPush, &PreferencesStorage::GetUseLocalPush,
         PreferencesStorage::OnUpdateUseLocalPush},
        {"useSleepMode", &PreferencesStorage::SetUseSleepMode, &PreferencesStorage::GetUseSleepMode,
         PreferencesStorage::OnUpdateUseSleepMode},
        {"useChatting", &PreferencesStorage::SetUseChatting, &PreferencesStorage::GetUseChatting,
         PreferencesStorage::OnUpdateUseChatting},
    };
    // The store is not emptied between passes: the second one loads a record where usePush is
    // already false. This works because each row tests a switch that no earlier row turned off.
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        PreferencesStorage storage;
        LoadClean(storage);
        std::vector<bool> raised;
        // The handler looks at the storage while the event is being raised, so the new value and
        // the dirty flag must both be in place by then.
        s.changed.Subscribe([&](bool on) {
            EXPECT_TRUE(storage.IsDirty()) << "raised after the change is marked";
            EXPECT_EQ(s.get(storage), on);
            raised.push_back(on);
        });

        s.set(storage, true);
        EXPECT_TRUE(raised.empty()) << "already on";
        EXPECT_FALSE(storage.IsDirty());

        s.set(storage, false);
        EXPECT_EQ(raised, std::vector<bool>{false});
        EXPECT_FALSE(s.get(storage));
        EXPECT_TRUE(storage.Save());
        // Looks for a fragment such as "usePush":false, quotes included, in the saved text.
        EXPECT_NE(engine::PlayerPrefs::GetString("Preferences").find(std::string("\"") + s.name + "\":false"),
                  std::string::npos);
        // The handler refers to this pass's locals, which end here while the static event lives
        // on.
        s.changed.Clear();
    }
}

TEST_F(PreferencesStorageTest, LanguageCodeChangesOnlyWhenDifferent) {
    PreferencesStorage storage;
    LoadClean(storage);
    std::vector<std::string> raised;
    PreferencesStorage::OnUpdateLanguage.Subscribe([&](const std::string& code) { raised.push_back(code); });

    // The empty code equals the default and the repeated "zh-Hans" equals the value just set, so
    // four calls raise two events.
    storage.SetLanguageCode("");
    EXPECT_FALSE(storage.IsDirty());
    storage.SetLanguageCode("zh-Hans");
    storage.SetLanguageCode("zh-Hans");
    storage.SetLanguageCode("ZH-HANS");
    EXPECT_EQ(raised, (std::vector<std::string>{"zh-Hans", "ZH-HANS"})) << "compared exactly, case included";
    EXPECT_EQ(storage.LanguageCode(), "ZH-HANS");
    EXPECT_TRUE(storage.IsDirty());
}

TEST_F(PreferencesStorageTest, VolumesOfTheThreeStoredGroups) {
    struct Case {
        MixerGroup group;
        float set;
        float expected;
        bool muted;
    };
    // The two SFXMaster rows pin the mute threshold: 0.001 still counts as muted, 0.0011 does not.
    // The last three groups have no volume of their own in the record, so setting 0.9 reads back
    // as 0 and muted.
    const std::vector<Case> cases{
        {MixerGroup::Master, 0.8f, 0.8f, false},
        {MixerGroup::BGM, 1.5f, 1.5f, false}, // stored as given, no clamping
        {MixerGroup::SFXMaster, 0.001f, 0.001f, true},
        {MixerGroup::SFXMaster, 0.0011f, 0.0011f, false},
        {MixerGroup::SFXUnducked, 0.9f, 0.0f, true},
        {MixerGroup::SFX, 0.9f, 0.0f, true},
        {MixerGroup::UI, 0.9f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.group));
        // Empties the store so that each case starts from the defaults and not from the volume
        // saved by the case before.
        engine::PlayerPrefs::DeleteAll();
        PreferencesStorage storage;
        LoadClean(storage);
        storage.SetVolume(c.group, c.set);
        EXPECT_FLOAT_EQ(storage.GetVolume(c.group), c.expected);
        EXPECT_EQ(storage.IsMuted(c.group), c.muted);
        // This holds even for the groups whose volume is not stored, where the save then writes an
        // unchanged record.
        EXPECT_TRUE(storage.IsDirty()) << "every volume change is written by the next save";
        EXPECT_TRUE(storage.Save());
        EXPECT_EQ(savedTexts.size(), 1u);
    }

    // The store still holds the last case's save. That case set the UI group, so the record loaded
    // here is the default one.
    PreferencesStorage untouched;
    LoadClean(untouched);
    untouched.SetVolume(MixerGroup::UI, 0.9f);
    EXPECT_EQ(untouched.ToJson(), kDefaultRecord) << "no stored volume changes for the UI group";
}

TEST_F(PreferencesStorageTest, RecordSurvivesARestart) {
    PreferencesStorage first;
    first.Load();
    first.SetLanguageCode("id-ID");
    first.SetUseChatting(false);
    // Must be written as 0.3, the short form of the float, and not as the longer digits it has
    // when widened to a double.
    first.SetVolume(MixerGroup::BGM, 0.3f);
    EXPECT_TRUE(first.Save());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Preferences"),
              R"({"languageCode":"id-ID","usePush":true,"useLocalPush":true,"useSleepMode":true,)"
              R"("useChatting":false,"masterVolume":0.5,"bgmVolume":0.3,"sfxVolume":0.5})");

    // A new object on the same store stands in for the restarted game; it shares nothing else with
    // the first.
    PreferencesStorage second;
    EXPECT_TRUE(second.Load());
    EXPECT_EQ(second.ToJson(), first.ToJson());
    EXPECT_FALSE(second.IsDirty());
    EXPECT_FLOAT_EQ(second.GetVolume(MixerGroup::BGM), 0.3f);
}

TEST_F(PreferencesStorageTest, ClearStartsAgainFromTheDefaultsAndWritesThem) {
    PreferencesStorage storage;
    storage.Load();
    storage.SetLanguageCode("ko");
    storage.Save();
    // Forgets the earlier saves, so the one text expected below comes from Clear itself.
    savedTexts.clear();

    // Clear does the whole cycle in one call: it resets, counts as loaded and writes, with no Load
    // needed after it.
    storage.Clear();
    EXPECT_TRUE(storage.IsLoaded());
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(storage.GetLanguageCode(), "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Preferences"), kDefaultRecord);
    EXPECT_EQ(savedTexts, std::vector<std::string>{kDefaultRecord});
}

// Here, unlike on a first run, loading leaves the storage dirty and does not write the defaults
// itself. The clock is fixed because the key of the kept copy contains the time.
TEST_F(PreferencesStorageTest, UnreadableRecordIsKeptAsideAndTheDefaultsUsed) {
    // 2026-01-01T00:00:00Z
    engine::WallClock::SetSource([] { return engine::WallClock::TimePoint(std::chrono::seconds(1767225600)); });
    engine::PlayerPrefs::SetString("Preferences", "{\"languageCode\":");
    PreferencesStorage storage;
    EXPECT_TRUE(storage.Load());
    EXPECT_EQ(storage.ToJson(), kDefaultRecord);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Preferences.unreadable.20260101T000000Z"), "{\"languageCode\":");
    EXPECT_TRUE(storage.IsDirty()) << "the next save replaces the unreadable text, which stays aside";
    EXPECT_TRUE(Logged("PreferencesStorage::Load"));
}

} // namespace
