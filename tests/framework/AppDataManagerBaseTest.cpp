/*
 * Runs an app data manager, two scene mains and a behaviour proxy through simulated frames and
 * checks what they leave behind. For the manager, small in-memory settings, tables, storages and a
 * recording database handler take the place of the game's parts. A save first asks the storages
 * which of them were written, then passes that bit mask to the handler, which notes it with the
 * user and the game time. SetUp wires everything but the handler, so a test that expects uploads
 * has to attach one before it calls Initialize. The countdown tests then advance time in quarter
 * seconds and compare the noted times with an exact list.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Framework/BaseAppDataManager.h"
#include "vantor/Framework/BaseAppSettingContainer.h"
#include "vantor/Framework/BaseDBHandler.h"
#include "vantor/Framework/BaseMain.h"
#include "vantor/Framework/BaseSceneMain.h"
#include "vantor/Framework/BaseStorage.h"
#include "vantor/Framework/BaseStorageContainer.h"
#include "vantor/Framework/BaseTableContainer.h"
#include "vantor/Framework/BehaviourProxy.h"
#include "vantor/Framework/IBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SpawnBatch.h"
#include "engine/log/Log.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Vantor::Framework;
using Vantor::Utility::LongBitFlags;

namespace {

const engine::Runtime::Seconds kQuarter{0.25};

class Settings : public BaseAppSettingContainer {
public:
    int GetFrameRate() const override { return frameRate; }
    bool GetLogEnabled() const override { return logEnabled; }
    float GetAutoSaveInterval() const override { return interval; }

    int frameRate = 30;
    bool logEnabled = true;
    // Seconds between automatic saves. Tests change it after Initialize and before the countdown
    // starts, so the manager has to read it when it begins a countdown.
    float interval = 1.0f;
};

class Tables : public BaseTableContainer {
public:
    bool Initialize() override {
        // Counted before the result is returned, so a failing attempt shows up in calls too.
        ++calls;
        return valid;
    }

    bool valid = true;
    int calls = 0;
};

// A storage whose data lives only in memory: enough to see which storages a save wrote.
class MemoryStorage : public BaseStorage {
public:
    bool Load() override {
        // Throwing before the base class is reached leaves this storage unloaded, which is the
        // state the failure test looks for.
        if (throwOnLoad)
            throw std::runtime_error("broken record");
        return BaseStorage::Load();
    }
    bool Save() override {
        // The dirty flag has to be read before the base Save, because a successful save clears it.
        // Only a save that finds changes counts as a write.
        if (IsDirty())
            ++writes;
        return BaseStorage::Save();
    }
    void Overwrite(const std::string&) override {}
    std::string ToJson() const override { return "{}"; }
    void Initialize() override { ++initializeCalls; }

    bool throwOnLoad = false;
    int writes = 0;
    int initializeCalls = 0;
};

// Two storages with the bits 1 and 2.
class Storages : public BaseStorageContainer {
public:
    bool Save() override {
        // The mask is dropped here and the result is true even when nothing was written. A caller
        // that needs to know what was written uses SaveAndGetSaved.
        SaveAndGetSaved();
        return true;
    }
    void Overwrite(const std::string&) override {}
    std::string ToJson() const override { return {}; }
    void RegisterStorages() override {
        // Clearing first keeps the list at two entries when registration runs again. The order
        // matters as well: first gets index 0, the number the load error reports.
        _storages.clear();
        RegisterStorage(&first);
        RegisterStorage(&second);
    }
    // Builds the mask anew on each call, so bits of an earlier save don't linger. Unloaded
    // storages give an empty mask without being touched. With only second dirty, first.Save()
    // returns false and second.Save() returns true, so the mask holds 2 alone.
    LongBitFlags SaveAndGetSaved() override {
        _savedTypes.Clear();
        if (!IsLoaded())
            return _savedTypes;
        if (first.Save())
            _savedTypes.Add(1);
        if (second.Save())
            _savedTypes.Add(2);
        return _savedTypes;
    }

    MemoryStorage first;
    MemoryStorage second;
};

// One call of the handler, with the game time at which it came. The time is what lets the
// countdown tests tell an automatic save from a manual one.
struct Upload {
    std::string userID;
    LongBitFlags mask;
    double gameTime;
};

class RecordingDB : public BaseDBHandler {
public:
    void Initialize(BaseStorageContainer* storages) override {
        BaseDBHandler::Initialize(storages);
        ++initializeCalls;
    }
    // Reports success from inside the call, so nothing has to wait for a load.
    void LoadDataFromDB(std::string, std::function<void(bool)> cbFinish) override { cbFinish(true); }
    void SaveDataToDB(std::string userID, LongBitFlags saveTypes) override {
        uploads.push_back({userID, saveTypes, engine::Time::TimeSeconds()});
    }
    // Null until Initialize has handed the containers over, which shows whether the manager got as
    // far as the handler.
    BaseStorageContainer* Bound() const { return _storages.Get(); }

    std::vector<Upload> uploads;
    int initializeCalls = 0;
};

// Named as the game's manager, so its log lines read as the game's do.
class AppDataManager : public BaseAppDataManager {
public:
    // The manager shares ownership of the handler, and the returned raw pointer is good only as
    // long as the manager holds on to it. Call this before Initialize, since that is where the
    // handler is bound to the storages.
    RecordingDB* AttachHandler() {
        auto handler = std::make_shared<RecordingDB>();
        _dbHandler = handler;
        return handler.get();
    }
    bool CountdownRunning() const { return _waitForSaveRoutine.IsRunning(); }
    // Tells a countdown that kept running from one that was stopped and started again; IsRunning
    // alone would be true for both.
    uint64_t CountdownId() const { return _waitForSaveRoutine.Id(); }
};

class AppDataManagerBaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("AppData");
        settings = object->AddComponent<Settings>();
        tables = object->AddComponent<Tables>();
        storages = object->AddComponent<Storages>();
        manager = object->AddComponent<AppDataManager>();
        manager->settings = settings;
        manager->tables = tables;
        manager->storages = storages;
    }

    // Reads through db, so a test must have stored the attached handler there first.
    std::vector<double> UploadTimes() const {
        std::vector<double> times;
        for (const Upload& u : db->uploads)
            times.push_back(u.gameTime);
        return times;
    }

    Settings* settings = nullptr;
    Tables* tables = nullptr;
    Storages* storages = nullptr;
    AppDataManager* manager = nullptr;
    // Stays null unless the test attaches a handler, since some tests check the manager without
    // one.
    RecordingDB* db = nullptr;
};

TEST_F(AppDataManagerBaseTest, InitializeStopsAtFailingTablesBeforeTheStorages) {
    db = manager->AttachHandler();
    tables->valid = false;

    // Initialize goes through the tables, then the storages, then the handler. The checks below
    // follow that order and show that nothing after the tables was reached.
    EXPECT_FALSE(manager->Initialize());
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(tables->calls, 1);
    EXPECT_FALSE(storages->IsLoaded());
    EXPECT_TRUE(storages->RegisteredStorages().empty());
    EXPECT_FALSE(storages->first.IsLoaded());
    EXPECT_EQ(db->initializeCalls, 0);
    EXPECT_EQ(db->Bound(), nullptr);

    // A save in that state writes nothing, though the handler is asked with the empty mask.
    storages->first.SetDirty();
    // The storages were not loaded, so SaveAndGetSaved returns before it calls first.Save(). That
    // is why the dirty flag set above leads to no write.
    manager->Save(false);
    ASSERT_EQ(db->uploads.size(), 1u);
    EXPECT_TRUE(db->uploads[0].mask.IsClear());
    EXPECT_EQ(storages->first.writes, 0);

    // The next call runs the whole initialisation again.
    tables->valid = true;
    EXPECT_TRUE(manager->Initialize());
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(storages->IsLoaded());
    EXPECT_TRUE(storages->first.IsLoaded());
    EXPECT_EQ(storages->first.initializeCalls, 1);
    EXPECT_EQ(storages->second.initializeCalls, 1);
    EXPECT_EQ(db->initializeCalls, 1);
    EXPECT_EQ(db->Bound(), storages);

    // Every call starts from not initialised.
    tables->valid = false;
    EXPECT_FALSE(manager->Initialize());
    EXPECT_FALSE(manager->IsInitialized());
}

TEST_F(AppDataManagerBaseTest, InitializeWithoutHandlerOrWithBrokenParts) {
    EXPECT_TRUE(manager->Initialize()) << "the database handler may be absent";
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->BaseDB(), nullptr);

    // A storage that throws while loading leaves the manager uninitialised instead of escaping into the game.
    AppDataManager* second = engine::GameObject::Create("Other")->AddComponent<AppDataManager>();
    // Its own container sits on the second object, so the throwing storage doesn't disturb the
    // fixture's storages. The tables are shared because they only have to succeed.
    Storages* broken = second->gameObject().AddComponent<Storages>();
    broken->first.throwOnLoad = true;
    second->tables = tables;
    second->storages = broken;
    RecordingDB* handler = second->AttachHandler();
    EXPECT_FALSE(second->Initialize());
    EXPECT_FALSE(second->IsInitialized());
    EXPECT_FALSE(broken->IsLoaded());
    EXPECT_FALSE(broken->second.IsLoaded()) << "the walk ends at the failing storage";
    EXPECT_EQ(handler->initializeCalls, 0);
    // The log line carries the index in registration order and the text of the exception, which is
    // enough to find the storage at fault.
    EXPECT_TRUE(Logged("Storages::Load - a storage failed, the walk stops here. idx=0, error=broken record"));

    AppDataManager* unwired = engine::GameObject::Create("Unwired")->AddComponent<AppDataManager>();
    // With no containers assigned, Initialize reports the problem and returns false instead of
    // reaching through null pointers.
    EXPECT_FALSE(unwired->Initialize());
    EXPECT_TRUE(Logged("AppDataManager::Initialize: the containers are not wired."));
}

TEST_F(AppDataManagerBaseTest, NonPositiveIntervalSwitchesAutoSaveOff) {
    struct Case {
        float interval;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {0.0f, "warning: AppDataManager::BeginWaitForSaveRoutine: 자동 세이브 세팅: Off. interval=0"},
        {-1.0f, "warning: AppDataManager::BeginWaitForSaveRoutine: 자동 세이브 세팅: Off. interval=-1"},
        {-0.5f, "warning: AppDataManager::BeginWaitForSaveRoutine: 자동 세이브 세팅: Off. interval=-0.5"},
    };
    db = manager->AttachHandler();
    ASSERT_TRUE(manager->Initialize());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // Logs and uploads are emptied for each case, because the counts below are exact and would
        // otherwise include the previous interval.
        logLines.clear();
        db->uploads.clear();
        settings->interval = c.interval;

        manager->BeginAutoSave();
        EXPECT_FALSE(manager->CountdownRunning());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0], c.warning);

        // A manual save still writes, and repeats the warning as it tries to restart the countdown.
        storages->second.SetDirty();
        manager->Save(false);
        ASSERT_EQ(db->uploads.size(), 1u);
        EXPECT_FALSE(db->uploads[0].mask.HasValue(1));
        EXPECT_TRUE(db->uploads[0].mask.HasValue(2));
        EXPECT_FALSE(storages->second.IsDirty());
        // One line came from BeginAutoSave and the second from the restart that Save(false)
        // attempts.
        EXPECT_EQ(logLines.size(), 2u);
        EXPECT_FALSE(manager->CountdownRunning());

        engine::Runtime::RunFor(engine::Runtime::Seconds(5.0), kQuarter);
        EXPECT_EQ(db->uploads.size(), 1u) << "nothing saves on its own";
    }
}

TEST_F(AppDataManagerBaseTest, ManualSavesLeaveOneCountdownFromTheLast) {
    db = manager->AttachHandler();
    ASSERT_TRUE(manager->Initialize());
    settings->interval = 1.0f;

    manager->Save(false);
    engine::Runtime::Step(kQuarter);
    manager->Save(false);
    engine::Runtime::Step(kQuarter);
    manager->Save(false);
    EXPECT_TRUE(manager->CountdownRunning());

    // Only the countdown of the last save (at 0.5) is left: it fires at 1.5, 2.5, 3.5 and nothing fires at 1.0.
    engine::Runtime::RunFor(engine::Runtime::Seconds(3.25), kQuarter);
    EXPECT_EQ(UploadTimes(), (std::vector<double>{0.0, 0.25, 0.5, 1.5, 2.5, 3.5}));
}

// A save made by the countdown itself must not restart it, because that would stop the very
// routine that is doing the saving. The id taken right after the start is compared again after
// four saves to prove it.
TEST_F(AppDataManagerBaseTest, RoutineSavesDoNotRestartTheCountdown) {
    db = manager->AttachHandler();
    ASSERT_TRUE(manager->Initialize());
    settings->interval = 1.5f;
    manager->SetUserID("user-7");

    manager->BeginAutoSave();
    const uint64_t countdown = manager->CountdownId();
    EXPECT_TRUE(db->uploads.empty()) << "the first save comes one full interval after the start";

    // Six seconds hold four intervals of 1.5, and the last one ends on the final frame, so 6.0
    // belongs to the list.
    engine::Runtime::RunFor(engine::Runtime::Seconds(6.0), kQuarter);
    EXPECT_EQ(UploadTimes(), (std::vector<double>{1.5, 3.0, 4.5, 6.0}));
    EXPECT_TRUE(manager->CountdownRunning());
    EXPECT_EQ(manager->CountdownId(), countdown) << "the routine that saves is still the one started";
    for (const Upload& u : db->uploads)
        EXPECT_EQ(u.userID, "user-7");

    manager->StopWaitForSaveRoutine();
    EXPECT_FALSE(manager->CountdownRunning());
    // Without the stop, these three seconds would bring further uploads at 7.5 and 9.0.
    engine::Runtime::RunFor(engine::Runtime::Seconds(3.0), kQuarter);
    EXPECT_EQ(db->uploads.size(), 4u);
}

// Saves three times: with nothing dirty, with both storages dirty, and again straight afterwards.
// The third mask is empty because the second save cleared both flags, so each storage ends with a
// single write.
TEST_F(AppDataManagerBaseTest, SaveHandsTheWrittenStoragesToTheHandler) {
    db = manager->AttachHandler();
    ASSERT_TRUE(manager->Initialize());
    manager->SetUserID("abc");

    manager->Save(false);
    storages->first.SetDirty();
    storages->second.SetDirty();
    manager->Save(false);
    manager->Save(false);

    ASSERT_EQ(db->uploads.size(), 3u);
    EXPECT_TRUE(db->uploads[0].mask.IsClear()) << "nothing dirty still reaches the handler, with an empty mask";
    EXPECT_TRUE(db->uploads[1].mask.HasValue(1));
    EXPECT_TRUE(db->uploads[1].mask.HasValue(2));
    EXPECT_TRUE(db->uploads[2].mask.IsClear());
    EXPECT_EQ(db->uploads[1].userID, "abc");
    EXPECT_EQ(storages->first.writes, 1);
    EXPECT_EQ(storages->second.writes, 1);
}

TEST_F(AppDataManagerBaseTest, WithoutHandlerNothingIsWritten) {
    ASSERT_TRUE(manager->Initialize());
    storages->first.SetDirty();

    manager->Save(false);
    EXPECT_TRUE(manager->CountdownRunning()) << "the countdown still restarts";
    // At the default interval of one second the countdown comes round several times in this run,
    // so its own saves are shown to skip the storages too, not just the manual one.
    engine::Runtime::RunFor(engine::Runtime::Seconds(3.0), kQuarter);

    EXPECT_EQ(storages->first.writes, 0);
    EXPECT_TRUE(storages->first.IsDirty()) << "not even the local copy is written";
}

TEST_F(AppDataManagerBaseTest, FrozenTimeScaleHoldsTheCountdown) {
    db = manager->AttachHandler();
    ASSERT_TRUE(manager->Initialize());
    settings->interval = 1.0f;

    manager->BeginAutoSave();
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.5), kQuarter);
    engine::Time::SetTimeScale(0.0f);
    // RunFor counts its ten seconds even at scale zero, while game time stands still at 0.5. The
    // countdown follows game time, so the remaining half second is still due afterwards and the
    // upload is noted at 1.0.
    engine::Runtime::RunFor(engine::Runtime::Seconds(10.0), kQuarter);
    EXPECT_TRUE(db->uploads.empty());

    engine::Time::SetTimeScale(1.0f);
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.5), kQuarter);
    EXPECT_EQ(UploadTimes(), (std::vector<double>{1.0}));
}

TEST_F(AppDataManagerBaseTest, CountdownEndsWithTheManagersObject) {
    db = manager->AttachHandler();
    ASSERT_TRUE(manager->Initialize());
    manager->BeginAutoSave();
    // Deactivating the object ends the countdown at once, without a call to
    // StopWaitForSaveRoutine.
    manager->gameObject().SetActive(false);
    EXPECT_FALSE(manager->CountdownRunning());
    engine::Runtime::RunFor(engine::Runtime::Seconds(3.0), kQuarter);
    EXPECT_TRUE(db->uploads.empty());
}

TEST_F(AppDataManagerBaseTest, MissingSettingsStartNoCountdown) {
    db = manager->AttachHandler();
    ASSERT_TRUE(manager->Initialize());
    manager->settings = nullptr;
    // The upload happens before the countdown is restarted, so missing settings cost only the
    // automatic saves and not this one.
    manager->Save(false);
    EXPECT_EQ(db->uploads.size(), 1u);
    EXPECT_FALSE(manager->CountdownRunning());
    EXPECT_TRUE(Logged("AppDataManager::BeginAutoSave: the settings are not wired"));
}

// Scene mains.

class PlaySceneMain : public BaseSceneMain {
public:
    int GetFrameRate() const override { return 45; }
    bool GetLogEnabled() const override { return logEnabled; }
    // Off by default so that the start test can see the log being switched off. Scenes that need
    // their log output set it to true before Start runs.
    bool logEnabled = false;
};

class SampleMain : public BaseMain {
public:
    BaseAppDataManager* GetAppDataManager() override { return manager; }
    int GetFrameRate() const override { return 24; }
    bool GetLogEnabled() const override { return true; }
    BaseAppDataManager* manager = nullptr;
};

class SceneMainTest : public EngineTest {
protected:
    void TearDown() override {
        // The log switch is global and a scene main may have turned it off. Left that way, later
        // tests that look for log lines would find none.
        engine::Log::SetEnabled(true);
        EngineTest::TearDown();
    }
};

TEST_F(SceneMainTest, StartAppliesFrameRateLogSwitchAndSleep) {
    // Any value other than NeverSleep will do here; it makes the change by Start visible.
    engine::Application::SetSleepTimeout(30);
    PlaySceneMain* main = engine::GameObject::Create("Main")->AddComponent<PlaySceneMain>();
    engine::Runtime::Step();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 45);
    EXPECT_FALSE(engine::Log::IsEnabled());
    EXPECT_EQ(engine::Application::SleepTimeout(), engine::Application::NeverSleep);
    EXPECT_EQ(engine::Application::SleepTimeout(), -1);
    static_cast<void>(main);
}

TEST_F(SceneMainTest, MainKeepsTheManagerItStartsWith) {
    AppDataManager* manager = engine::GameObject::Create("AppData")->AddComponent<AppDataManager>();
    SampleMain* main = nullptr;
    {
        // The batch holds back the waking of new components until its scope ends, so the manager
        // field is already set when the main comes to life.
        engine::SpawnBatch batch;
        main = engine::GameObject::Create("Main")->AddComponent<SampleMain>();
        main->manager = manager;
    }
    // Waking is not enough: the main takes its manager in Start, which runs with the next step.
    EXPECT_EQ(main->MainDataManager(), nullptr);
    engine::Runtime::Step();
    EXPECT_EQ(main->MainDataManager(), manager);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 24);
    EXPECT_TRUE(engine::Log::IsEnabled());
}

TEST_F(SceneMainTest, LoadSceneByNameAndByIndex) {
    engine::SceneManager::Register("Login", [](engine::Scene&) {
        // The field is set after AddComponent but before the first frame, which is in time because
        // the log switch is applied in Start.
        engine::GameObject::Create("Main")->AddComponent<PlaySceneMain>()->logEnabled = true;
    });
    engine::SceneManager::Register("Play", [](engine::Scene&) {
        engine::GameObject::Create("Main")->AddComponent<PlaySceneMain>()->logEnabled = true;
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
    engine::Runtime::Step();
    PlaySceneMain* main = engine::FindObjectOfType<PlaySceneMain>();
    ASSERT_NE(main, nullptr);

    EXPECT_TRUE(main->LoadScene("Play"));
    engine::Runtime::Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Play");

    // Loading a scene replaces the objects of the previous one, so the old pointer must not be
    // used again and the main is looked up anew after each load.
    main = engine::FindObjectOfType<PlaySceneMain>();
    ASSERT_NE(main, nullptr);
    // Indexes follow the order of registration, so 0 is Login and 1 is Play. An unknown name and
    // the index 9 are both refused below.
    EXPECT_TRUE(main->LoadScene(0));
    engine::Runtime::Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Login");

    main = engine::FindObjectOfType<PlaySceneMain>();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->LoadScene("Missing"));
    EXPECT_FALSE(main->LoadScene(9));
}

// The proxy.

class RecordingBehaviour : public IBehaviour {
public:
    void Awake() override { calls.push_back("Awake"); }
    void Start() override { calls.push_back("Start"); }
    void Update() override { calls.push_back("Update"); }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    std::vector<std::string> calls;
};

class BehaviourProxyTest : public EngineTest {};

TEST_F(BehaviourProxyTest, ForwardsToItsParent) {
    // The fixed step equals the frame length, so each frame holds exactly one FixedUpdate and the
    // call list is predictable.
    engine::Time::SetFixedDeltaTime(0.25f);
    RecordingBehaviour parent;
    BehaviourProxy* proxy = nullptr;
    {
        engine::SpawnBatch batch;
        proxy = engine::GameObject::Create("Proxy")->AddComponent<BehaviourProxy>();
        // Setting the parent inside the batch lets it receive Awake. The proxy keeps the address
        // of a local object, so it has to be cleared before the test returns.
        proxy->Parent = &parent;
    }
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"Awake"}));
    engine::Runtime::RunFrames(2, kQuarter);
    // Start comes once, ahead of the first FixedUpdate, and in each frame FixedUpdate precedes
    // Update.
    EXPECT_EQ(parent.calls,
              (std::vector<std::string>{"Awake", "Start", "FixedUpdate", "Update", "FixedUpdate", "Update"}));

    // Without a parent the calls go nowhere.
    proxy->Parent = nullptr;
    BehaviourProxy* orphan = engine::GameObject::Create("Orphan")->AddComponent<BehaviourProxy>();
    engine::Runtime::RunFrames(2, kQuarter);
    // Covers both ways of having no parent: one proxy lost it while running, the other was created
    // without one. The list stays at the six calls made before.
    EXPECT_EQ(parent.calls.size(), 6u);
    static_cast<void>(orphan);
}

} // namespace
