/*
 * Tests the sample application: the scene's way through its states, the single data manager, the
 * stored settings, the loading table and the database switch. The scene test records state changes
 * through a static event while it steps the engine. The storage test writes with one object and
 * reads back with another, so the preferences are the only link between them. The table test
 * points the content folder to a temporary one and puts the former one back at the end.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "sample/SampleAppDataManager.h"
#include "sample/SampleLoadingTable.h"
#include "sample/SampleScene.h"
#include "sample/SampleSceneMain.h"
#include "sample/SampleStorage.h"
#include "sample/SampleSystemSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class SampleApplicationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Preferences held in memory keep the tests apart from saved ones; the storage test relies
        // on finding nothing stored at its start.
        engine::PlayerPrefs::UseMemory();
    }
};

TEST_F(SampleApplicationTest, SceneWalksFromAwakeToPlayingWithinTwoFrames) {
    std::vector<SampleSceneMain::State> raised;
    // Subscribed before the scene is loaded, so that the earliest change is recorded too.
    auto token = SampleSceneMain::OnUpdateSceneState.Subscribe([&](SampleSceneMain::State s) { raised.push_back(s); });
    // The registration can outlast a single test, so the scene is registered only when it is not
    // yet known.
    if (!engine::SceneManager::IsRegistered(SampleScene::Name))
        SampleScene::Register();
    ASSERT_TRUE(engine::SceneManager::LoadScene(SampleScene::Name));
    engine::Runtime::Step(); // the scene is built at the end of this frame
    engine::Runtime::RunFrames(3);
    // The event is static and its handler writes to a local vector, so it has to be detached
    // before the test ends. Doing it here also keeps the later change to Ending out of the list.
    SampleSceneMain::OnUpdateSceneState.Unsubscribe(token);

    SampleSceneMain* main = SampleSceneMain::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->CurrentState(), SampleSceneMain::State::Playing);
    using S = SampleSceneMain::State;
    EXPECT_EQ(raised, (std::vector<S>{S::LoadingData, S::Start, S::LoadingObjects, S::Playing}))
        << "the change to LoadingData is made inside Start's enter, before Start itself is reported";
    for (const char* line : {"SampleSceneMain::Awake_Enter", "SampleSceneMain::Start_Enter",
                             "SampleSceneMain::LoadingData_Enter", "SampleSceneMain::LoadingObjects_Enter"})
        EXPECT_TRUE(Logged(line)) << line;

    ASSERT_NE(SampleAppDataManager::Instance(), nullptr);
    EXPECT_FALSE(SampleAppDataManager::Instance()->Initialize()) << "the sample's tables never validate";
    EXPECT_EQ(main->GetFrameRate(), 60);

    // No frame is run before the checks below: the state and the next scene's name change within
    // the call.
    main->EndScene("Next");
    EXPECT_EQ(main->CurrentState(), S::Ending);
    EXPECT_EQ(main->NextSceneName(), "Next");
    EXPECT_TRUE(Logged("SampleSceneMain::Ending_Enter"));

    // A second data manager removes itself; the first stays the instance.
    SampleAppDataManager* first = SampleAppDataManager::Instance();
    engine::GameObject::Create("Copy")->AddComponent<SampleAppDataManager>();
    // The frame lets the copy's removal take effect before it is searched for by name.
    engine::Runtime::Step();
    EXPECT_EQ(SampleAppDataManager::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
}

TEST_F(SampleApplicationTest, StorageWritesItsDefaultsOnTheFirstRunAndReadsThemBack) {
    int saved = 0;
    auto savedToken =
        SampleStorage::OnSavedPreferencesData.Subscribe([&](const SampleStorage::StorageData&) { ++saved; });
    {
        SampleStorage storage;
        EXPECT_TRUE(storage.Load());
        EXPECT_TRUE(storage.IsPlayFirstTime());
        EXPECT_FALSE(storage.IsDirty());
        // Load finds nothing stored and saves the defaults itself, so one save is counted before
        // the test calls Save, and the storage is not dirty.
        EXPECT_EQ(saved, 1);
        EXPECT_TRUE(Logged("SampleStorage::Save"));
        // The whole text is compared, so the order of the keys and the way numbers are written are
        // part of what is checked.
        EXPECT_EQ(engine::PlayerPrefs::GetString("Sample"),
                  R"({"usePush":true,"useSleepMode":true,"useChatting":true,"masterVolume":0.5,"bgmVolume":0.5,)"
                  R"("sfxVolume":0.5})");
        EXPECT_FALSE(storage.Load()) << "a loaded storage does not load again";

        std::vector<bool> pushes;
        auto pushToken = SampleStorage::OnUpdateUsePush.Subscribe([&](bool on) { pushes.push_back(on); });
        storage.SetUsePush(true);
        EXPECT_FALSE(storage.IsDirty()) << "the same value changes nothing";
        // Only a real change raises the event and marks the storage dirty, so the list ends up
        // with this single false.
        storage.SetUsePush(false);
        EXPECT_TRUE(storage.IsDirty());
        SampleStorage::OnUpdateUsePush.Unsubscribe(pushToken);
        EXPECT_EQ(pushes, std::vector<bool>{false});
        // Setting a value does not store it. Without this call the second storage would read the
        // default true for push.
        EXPECT_TRUE(storage.Save());
    }
    SampleStorage again;
    EXPECT_TRUE(again.Load());
    EXPECT_FALSE(again.IsPlayFirstTime());
    EXPECT_FALSE(again.GetUsePush());

    again.Clear();
    EXPECT_TRUE(again.IsLoaded()) << "a cleared storage loads its defaults again";
    EXPECT_TRUE(again.IsPlayFirstTime());
    EXPECT_TRUE(again.GetUsePush());
    SampleStorage::OnSavedPreferencesData.Unsubscribe(savedToken);
}

TEST_F(SampleApplicationTest, LoadingTableDropsRowsWithoutKoreanAndFindsById) {
    // The process ID keeps test runs that share a temporary directory out of each other's folder.
    const std::string folder = ::testing::TempDir() + std::to_string(::getpid()) + "_sample_content";
    std::filesystem::create_directories(folder + "/sample");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the table reads it.
    std::ofstream(folder + "/sample/rows.json")
        << R"([{"id":7,"korean":"꽃","english":"Flower"},{"id":8,"korean":"","english":"Draft"}])";
    // The content folder is a global setting, kept here so the last line can restore it for later
    // tests.
    const std::string shipped = engine::Paths::ContentDir();
    engine::Paths::SetContentDir(folder);

    SampleLoadingTable table;
    table.SetPath("sample/rows.json");
    EXPECT_TRUE(table.LoadTable());
    EXPECT_FALSE(table.LastLoadedTime().empty());
    // Of the two rows only 7 is kept; row 8 has an empty Korean text and is dropped although its
    // English one is filled.
    ASSERT_EQ(table.jsonDataList.list.size(), 1u);
    EXPECT_TRUE(table.Initialize());
    ASSERT_NE(table.GetDataWithID(7), nullptr);
    EXPECT_EQ(table.GetDataWithID(7)->english, "Flower");
    EXPECT_EQ(table.GetDataWithID(8), nullptr);
    EXPECT_TRUE(Logged("SampleLoadingTable::GetDataWithID - Can't find table data. id=8"));
    engine::Paths::SetContentDir(shipped);
}

TEST_F(SampleApplicationTest, DatabaseIsOffWheneverTheServerIs) {
    struct Case {
        bool disableServer;
        bool disableDB;
        bool expected;
    };
    // In the second case the database's own flag is false, yet the result is true because the
    // server is off.
    for (const Case& c : std::vector<Case>{{false, false, false}, {true, false, true}, {false, true, true}}) {
        SampleSystemSettings settings;
        settings.disableServer = c.disableServer;
        settings.disableDB = c.disableDB;
        EXPECT_EQ(settings.DisableDB(), c.expected) << c.disableServer << c.disableDB;
    }
}

} // namespace
