/*
 * Takes the play scene through its ending into the next scene: to a friend, back home, or out to
 * the login scene. The first fixture has no server session, so a visit goes straight to the
 * fade-out; the second logs in to a loopback server, and the friend's documents are fetched before
 * the scene changes. A reload replaces the scene main, so the waits look for a different instance
 * that is playing. The player's records and the host copies exist side by side in the storages,
 * and the tests check that what happens during a visit stays in the host copies.
 */
#include "data/LoopbackHttpServer.h"
#include "scenes/PlaySceneFixture.h"

#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/objects/farm/FoodBowlObject.h"
#include "game/objects/staff/StaffObject.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using PlaySceneEndingState = PlaySceneMain::State;

// The id 601001 is searched for again as plain text in the stored preferences, so the two must
// stay the same.
const Visitor::Call kFriendsCall{601001, Visitor::CallType::Manual};

class PlaySceneEndingTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        LoadPlayScene();
        ASSERT_TRUE(RunUntilPlaying());
        // Starts each test without the bonus panel, so that one found open later was opened by the
        // reloaded scene.
        UI().Close("DailyBonus");
    }

    static StorageContainer& Storages() { return *Data().Storages(); }

    // Call it after the switch has been requested and before any frame runs, while the old scene
    // main is still the instance. The old pointer is only compared, never dereferenced, since its
    // object goes away with the scene. Returns false when the frame limit runs out.
    bool Reload() {
        PlaySceneMain* old = &Main();
        return RunUntilReloadedAndPlaying(old);
    }
};

TEST_F(PlaySceneEndingTest, VisitWithoutASessionResetsTheFriendsCopiesAndReloadsInVisitMode) {
    // Plays the part of data left over from an earlier visit, which the next visit has to clear at
    // once.
    Storages().HostWorld().AddFlowerBuyer(kFriendsCall);

    Main().VisitOther("friend-1");
    EXPECT_TRUE(Storages().HostWorld().Data().calledFlowerBuyers.empty()) << "an earlier friend's data never shows";
    EXPECT_EQ(Main().CurrentState(), PlaySceneEndingState::Ending);
    EXPECT_TRUE(Main().NextVisitMode());
    EXPECT_EQ(Main().NextSceneName(), "PlayScene");
    EXPECT_EQ(Data().HostUserID(), "friend-1");
    EXPECT_FALSE(Data().IsVisitMode()) << "the visit mode changes only when the fade-out ends";

    ASSERT_TRUE(Reload());
    EXPECT_TRUE(Data().IsVisitMode());
    // The round counts the play scenes loaded: SetUp's was the first, the reload makes it two.
    EXPECT_EQ(Data().PlaySceneRound(), 2);
    EXPECT_TRUE(UI().IsMainOpened()) << "the visiting main panel";
    EXPECT_TRUE(UI().OpenPanels().empty()) << "no intro and no daily bonus while visiting";
}

TEST_F(PlaySceneEndingTest, AVisitsEndingLeavesNoFriendsDataUnderThePlayersKeys) {
    Main().VisitOther("friend-1");
    ASSERT_TRUE(Reload());
    ASSERT_TRUE(Data().IsVisitMode());
    // What the visit shows and changes is the friend's copy.
    Storages().World().AddFlowerBuyer(kFriendsCall);
    // In visit mode World() resolves to the host copy. This makes sure the call really is there,
    // so that its absence after the return means something.
    ASSERT_EQ(Storages().HostWorld().Data().calledFlowerBuyers.size(), 1u);

    Main().GoHome();
    EXPECT_EQ(Main().NextSceneName(), "PlayScene");
    ASSERT_TRUE(Reload());
    EXPECT_FALSE(Data().IsVisitMode());
    EXPECT_EQ(Data().HostUserID(), "");
    // The text under the preferences key must be the player's own record. The search for the id
    // below does not rely on parsing or on the record in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetString("World"), Storages().PlayerWorld().ToJson());
    EXPECT_TRUE(Storages().PlayerWorld().Data().calledFlowerBuyers.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("World").find("601001"), std::string::npos);
}

TEST_F(PlaySceneEndingTest, ComingHomeAgainSkipsTheIntroAndOpensTheDueDailyBonus) {
    Main().GoHome();
    ASSERT_TRUE(Reload());
    EXPECT_EQ(Data().PlaySceneRound(), 2);
    EXPECT_FALSE(Data().IsVisitMode());
    // The log still holds the lines from SetUp's first scene, so a count of one means that the
    // reload added none.
    EXPECT_EQ(LinesWith({"DialogueManager::PlayPhase: 대화 시작. DialogueID(1)"}).size(), 1u)
        << "only the first play scene plays the intro";
    EXPECT_TRUE(UI().IsOpen("DailyBonus"));
}

TEST_F(PlaySceneEndingTest, WithdrawalLoadsTheLoginSceneAtHome) {
    // The scene must be registered before the fade-out ends and loads it by name. One marker
    // object is enough, as only the scene's name is checked.
    engine::SceneManager::Register(std::string(AppDefines::SCENE_LOGIN),
                                   [](engine::Scene&) { engine::GameObject::Create("LoginMarker"); });
    Main().EndScene(std::string(AppDefines::SCENE_LOGIN));
    // Reload() would not do here: it waits for a new scene main, and the login scene has none.
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] { return engine::SceneManager::ActiveScene().Name() == AppDefines::SCENE_LOGIN; }, kMaxFrames));
    EXPECT_FALSE(Data().IsVisitMode());
    EXPECT_EQ(PlaySceneMain::Instance(), nullptr);
}

TEST_F(PlaySceneEndingTest, ASecondSwitchWhileEndingKeepsTheFadeAndAppliesTheLatestValues) {
    Main().VisitOther("friend-1");
    // Both calls come before any frame runs, so the second finds the scene already ending. It
    // replaces the visit mode and host id that the first one set, while the running fade-out goes
    // on.
    Main().GoHome();
    EXPECT_EQ(LinesWith({"PlaySceneMain::Ending_Enter"}).size(), 1u) << "the fade-out is not restarted";
    ASSERT_TRUE(Reload());
    EXPECT_FALSE(Data().IsVisitMode());
    EXPECT_EQ(Data().HostUserID(), "");
}

TEST_F(PlaySceneEndingTest, AFailedFetchOfAFriendsDataShowsTheNoticeAndStays) {
    // Being logged in makes the visit fetch the friend's data first, and this fixture starts no
    // server to answer it.
    Data().SetServerLogined(true);
    Main().VisitOther("friend-1");
    ASSERT_TRUE(engine::Runtime::RunUntil([] { return UI().IsOpen("Notification"); }, kMaxFrames));
    EXPECT_EQ(UI().OpenPanels().back().detail, Main().localVisitDataFailed.GetLocalizedString(true));
    EXPECT_EQ(Main().CurrentState(), PlaySceneEndingState::Playing);
    EXPECT_FALSE(CommonUIManager::Instance()->IsWaiting());
    // The failed visit must leave nothing behind, or the next ending would take the player into
    // visit mode.
    EXPECT_FALSE(Main().NextVisitMode());
}

// ---- Visits with the server

constexpr const char* kFetchPath = "/api/v1/game/data/multiple/fetch";
constexpr const char* kUpdatePath = "/api/v1/game/data/multiple/update";
constexpr const char* kFriend = "friend-7";
// The player gets a bowl in this same slot in the last test, so that the two copies can be told
// apart by their remaining time.
constexpr FacilityLayout::Code kFriendsBowl = FacilityLayout::Code::FO_Bowl1;
constexpr int kAcornBowl = 310106;
constexpr int kCleaner = 401001;

// A stand-in for the game's server: a fetch naming the friend answers the friend's documents, one per category asked
// for; every upload is stored and acknowledged; anything else is a plain success. Runs on its own thread.
struct FriendServer {
    // Guards the documents, which the test fills on its own thread while Answer reads them on the
    // server's.
    std::mutex mutex;
    std::map<std::string, std::string> friendDocuments;

    LoopbackHttpServer::Reply Answer(const LoopbackHttpServer::Request& request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (request.path == kFetchPath && request.query.find(std::string("uuid=") + kFriend) != std::string::npos) {
            std::string data;
            // The documents are JSON already and go in unescaped, each in an object of its own
            // under its category name. With two entries the list holds two objects and one comma,
            // as the comma is added only once the text is no longer empty.
            for (const auto& [category, document] : friendDocuments)
                data += (data.empty() ? "" : ",") + std::string("{\"") + category + "\":" + document + "}";
            return {200, R"({"code":1,"message":"","data":[)" + data + "]}"};
        }
        return {200, R"({"code":1,"message":""})"};
    }
};

// The play scene logged in to the stand-in server, with a friend whose farm has a filled bowl counting down and a
// hired cleaner whose work and break cycle is a few seconds long.
class PlaySceneVisitTest : public PlaySceneEndingTest {
protected:
    void SetUp() override {
        // The clock stands still from the start, so that coming home finds the player's own anchors and days where
        // they were.
        PlaySceneTest::SetUp();
        // The source has to be set between the base setup and the scene load. That is why this
        // fixture bypasses PlaySceneEndingTest::SetUp, which would load the scene first, and
        // repeats its steps below.
        engine::WallClock::SetSource([] { return std::chrono::system_clock::time_point{std::chrono::seconds{kNow}}; });
        LoadPlayScene();
        ASSERT_TRUE(RunUntilPlaying());
        UI().Close("DailyBonus");
        server = std::make_unique<LoopbackHttpServer>(
            [this](const LoopbackHttpServer::Request& request) { return game.Answer(request); });
        ASSERT_TRUE(server->IsListening());
        AppSettingContainer* settings = Data().Settings();
        ASSERT_NE(settings, nullptr);
        settings->system.developOnly = true;
        // The port is known only once the server listens. The prefix /api/v1 belongs to the
        // address here and is part of the paths the requests are compared with.
        settings->system.developServerURL = "http://127.0.0.1:" + std::to_string(server->Port()) + "/api/v1";
        auto* connector = Vantor::Network::APIConnector::Instance();
        ASSERT_NE(connector, nullptr);
        connector->SetAccessToken("token-1");
        Data().SetUserID("user-1");
        // Logging in comes after the first scene plays, so that scene loads without a session.
        Data().SetServerLogined(true);

        // Short cycles, so that the friend's cleaner ends a break or two during the visit.
        const auto cleaner = Data().Tables()->Staff().GetUnit(kCleaner);
        ASSERT_NE(cleaner, nullptr);
        for (Staff::Grade& grade : cleaner->grades)
            grade.cycle = {3, 2};

        const ::StartupData& startup = Storages().StartupData();
        // The friend's records start as copies of the startup data for a host, so the changes
        // below do not touch the startup data itself.
        WorldStorage::StorageData world = startup.hostWorld;
        world.openedAreas.emplace_back(Managed::AreaCode::Farm);
        world.openedAreas.emplace_back(Managed::AreaCode::Forest);
        FacilityStorage::StorageData facility = startup.hostFacility;
        // The bowl is entered twice: as a facility the friend owns and, further down, as a layout
        // that places it in a slot.
        facility.facilityIDs.push_back(kAcornBowl);
        FacilityStorage::LayoutData bowl(kFriendsBowl, kAcornBowl, engine::Vector2{}, false);
        bowl.foodBowl.remainingTime = 250;
        facility.layouts.push_back(bowl);
        StaffStorage::StorageData staff = startup.hostStaff;
        staff.members.emplace_back(kCleaner, 0, friendsAnchor);
        UserStorage::StorageData user = startup.hostUser;
        user.nickname = "Juniper";
        // The server's thread is already running, so the documents are replaced under the lock.
        std::lock_guard<std::mutex> lock(game.mutex);
        game.friendDocuments = {{"User", engine::Json::ToJson(user)},
                                {"World", engine::Json::ToJson(world)},
                                {"Facility", engine::Json::ToJson(facility)},
                                {"Staff", engine::Json::ToJson(staff)}};
    }
    void TearDown() override {
        // The clock source is global and would otherwise stay frozen for the tests that follow.
        // The server then stops while the fixture's members, which its handler reads, still exist.
        engine::WallClock::ResetSource();
        server.reset();
        PlaySceneEndingTest::TearDown();
    }

    static bool Pump(const std::function<bool()>& done) { return LoopbackHttpServer::Pump(done); }
    // Visits the friend through the server and waits until the friend's world plays.
    bool VisitThroughTheServer() {
        PlaySceneMain* home = &Main();
        Main().VisitOther(kFriend);
        // The home scene keeps playing while the fetch is under way, so asking only for a playing
        // scene would succeed at once; the instance must also be a new one.
        return Pump([home] {
            PlaySceneMain* main = PlaySceneMain::Instance();
            return main != nullptr && main != home && main->IsOnPlaying();
        });
    }
    std::vector<LoopbackHttpServer::Request> RequestsTo(const std::string& path) const {
        std::vector<LoopbackHttpServer::Request> found;
        for (auto& request : server->Requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }

    // What the player has of each category: the record in memory and the text under its preferences key.
    struct PlayerRecords {
        std::map<std::string, std::string> inMemory;
        std::map<std::string, std::string> stored;
        std::vector<bool> pending;
    };
    // The names of what differs between two sets of records.
    static std::vector<std::string> Changed(const PlayerRecords& before, const PlayerRecords& after) {
        std::vector<std::string> changed;
        for (const auto& [name, text] : before.inMemory)
            if (after.inMemory.at(name) != text)
                changed.push_back(name + " in memory");
        for (const auto& [name, text] : before.stored)
            if (after.stored.at(name) != text)
                changed.push_back(name + " stored");
        for (std::size_t i = 0; i < before.pending.size(); ++i)
            if (before.pending[i] != after.pending[i])
                changed.push_back(std::string(StorageContainer::Types[i].name) + " pending");
        return changed;
    }
    static PlayerRecords Records() {
        PlayerRecords records;
        // The registered storages are read in step with Types, so index i must mean the same
        // category in both.
        const auto& registered = Storages().RegisteredStorages();
        const Vantor::Utility::LongBitFlags pending = Data().DBHandler()->PendingUploadTypes();
        for (std::size_t i = 0; i < StorageContainer::Types.size(); ++i) {
            const std::string name(StorageContainer::Types[i].name);
            records.inMemory[name] = registered[i]->ToJson();
            records.stored[name] = engine::PlayerPrefs::GetString(name);
            records.pending.push_back(pending.HasValue(StorageContainer::Bit(StorageContainer::Types[i].type)));
        }
        // The upload bookkeeping is compared as stored text too, so a change to it shows even when
        // no record differs.
        records.stored["pending"] = engine::PlayerPrefs::GetString(std::string(DBHandler::PendingUploadKey));
        records.stored["revisions"] = engine::PlayerPrefs::GetString(std::string(DBHandler::RevisionsKey));
        return records;
    }

    static constexpr std::int64_t kNow = 1'800'000'000;
    const std::int64_t friendsAnchor = kNow - 4;
    FriendServer game;
    // Declared after game and so destroyed before it, because the handler answers from game.
    std::unique_ptr<LoopbackHttpServer> server;
};

TEST_F(PlaySceneVisitTest, AVisitWhoseFetchSucceedsShowsTheFriendsWorldFromTheServer) {
    ASSERT_TRUE(VisitThroughTheServer());
    ASSERT_EQ(RequestsTo(kFetchPath).size(), 1u);
    const std::string query = RequestsTo(kFetchPath).front().query;
    EXPECT_NE(query.find(std::string("uuid=") + kFriend), std::string::npos);
    EXPECT_TRUE(Data().IsVisitMode());
    EXPECT_EQ(Data().HostUserID(), kFriend);
    EXPECT_FALSE(CommonUIManager::Instance()->IsWaiting());
    EXPECT_TRUE(UI().IsMainOpened()) << "the visiting main panel";
    EXPECT_TRUE(UI().OpenPanels().empty()) << "no intro and no daily bonus while visiting";

    EXPECT_EQ(Storages().HostUser().Data().nickname, "Juniper");
    EXPECT_TRUE(Storages().HostStaff().ExistStaff(kCleaner));
    // The cleaner is in the host copy only, which shows that the fetched staff was not merged into
    // the player's.
    EXPECT_FALSE(Storages().PlayerStaff().ExistStaff(kCleaner));
    auto* bowl = dynamic_cast<FoodBowlObject*>(WorldManager::Instance()->GetFacility(static_cast<int>(kFriendsBowl)));
    ASSERT_NE(bowl, nullptr);
    EXPECT_TRUE(bowl->IsValid()) << "the friend's bowl stands in the friend's world";
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(bowl->CurrentFlow(), FoodBowlObject::Flow::WaitForCall);
    SpriteObject* cleaner = LoadedObjectManager::Instance()->GetStaff(static_cast<Staff::Code>(1));
    ASSERT_NE(cleaner, nullptr) << "the friend's cleaner is at work";
    EXPECT_EQ(PlaySceneMain::Instance()->CurrentState(), PlaySceneEndingState::Playing);
}

// Whatever the friend's world does while it is visited stays in the friend's copies: nothing reaches the player's
// records, the preferences store or an upload.
TEST_F(PlaySceneVisitTest, AVisitWithATickingBowlAndWorkingStaffLeavesThePlayersRecordsAndUploadsAsTheyWere) {
    // The player has a filled bowl in the same slot and the same cleaner, so that a write to the wrong copy shows.
    ASSERT_TRUE(Storages().PlayerFacility().CollectFacility(kFriendsBowl, kAcornBowl, Managed::CollectHow::Test));
    // The values differ on purpose: 120 against the friend's 250, and below an anchor one second
    // before now against four. A mix-up of the copies would therefore change a number.
    Storages().PlayerFacility().SetFoodBowlData(kFriendsBowl, 0, 120);
    ASSERT_TRUE(Storages().PlayerStaff().AddStaff(kCleaner, Managed::CollectHow::Test));
    ASSERT_TRUE(Storages().PlayerStaff().UpdateStaffTimeStamp(kCleaner, kNow - 1));
    ASSERT_TRUE(VisitThroughTheServer());
    // Taken once the friend's world plays, so the setup above and whatever the switch itself
    // stored are already included. The count of uploads starts from the same moment.
    const PlayerRecords before = Records();
    const std::size_t uploadsBefore = RequestsTo(kUpdatePath).size();

    // The wall clock stands still, so the bowl counts by the runtime's time. Of the 21 seconds at
    // least 20 must show, which brings 250 down to 230 or less.
    engine::Runtime::RunFor(engine::Runtime::Seconds{21.0});
    const FacilityStorage::FoodBowl* friendsBowl = Storages().HostFacility().GetFoodBowlData(kFriendsBowl);
    ASSERT_NE(friendsBowl, nullptr);
    EXPECT_LE(friendsBowl->remainingTime, 250 - 20) << "the friend's bowl counted down and stored into its copy";
    EXPECT_GT(Storages().HostStaff().GetStaffCycleTimeStamp(kCleaner), friendsAnchor)
        << "the friend's cleaner ended a break and stored its anchor into its copy";
    // Asks for a save in the middle of the visit, when a friend's record written under a player's
    // key would show at once.
    Data().Save(false);
    EXPECT_EQ(Changed(before, Records()), std::vector<std::string>{}) << "during the visit";

    Main().GoHome();
    ASSERT_TRUE(Reload());
    ASSERT_FALSE(Data().IsVisitMode());
    // Records() includes the pending upload flags, so the comparison waits until no upload is
    // running.
    ASSERT_TRUE(Pump([] { return !Data().DBHandler()->IsUploading(); }));
    EXPECT_EQ(Changed(before, Records()), std::vector<std::string>{}) << "at home again";
    EXPECT_EQ(Storages().PlayerFacility().GetFoodBowlData(kFriendsBowl)->remainingTime, 120) << "the player's own";
    const auto uploads = RequestsTo(kUpdatePath);
    // Looks only at uploads made since the snapshot; having none is fine too. Types and data are
    // parallel lists, and each text must equal the player's record of that category from the
    // snapshot.
    for (std::size_t i = uploadsBefore; i < uploads.size(); ++i) {
        const auto body = engine::Json::FromJson<Vantor::Network::APIConnector::MultipleStorage>(uploads[i].body);
        for (std::size_t k = 0; k < body.value.type.size() && k < body.value.data.size(); ++k)
            EXPECT_TRUE(body.value.data[k] == before.inMemory.at(body.value.type[k]))
                << "an upload of " << body.value.type[k] << " carries only the player's own record";
    }
}

} // namespace
