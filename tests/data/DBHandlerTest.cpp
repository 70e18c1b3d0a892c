/*
 * Drives the game's data handler end to end against an HTTP server running inside the test
 * process, and checks what reaches the server, the local preferences and the in-memory storages. A
 * test sets knobs on the fake game, builds a fresh application whose connector points at the
 * loopback port, then saves or loads and pumps the runtime until the answer has come back.
 * Recorded requests, log lines and stored preference texts serve as evidence. Tests usually save
 * and settle first, so that no storage is dirty and no upload is pending when the part under test
 * begins.
 */
#include "LoopbackHttpServer.h"
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"
#include "engine/web/WebRequestManager.h"
#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/data/settings/StartupData.h"
#include "game/tables/TableContainer.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/Time/TimeManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Managed::Code;
using Managed::CollectHow;
using Managed::CurrencyCode;
using StorageType = Vantor::Network::APIConnector::StorageType;

// Passed as the item's number when coins are collected. The same 1 appears as "code" in a currency
// document and as "currencyType" in the reported gain.
constexpr int kCoinCurrency = 1;
// Both paths include the /api/v1 prefix because Build puts it into the server URL and the server
// compares the whole request path.
constexpr const char* kFetchPath = "/api/v1/game/data/multiple/fetch";
constexpr const char* kUpdatePath = "/api/v1/game/data/multiple/update";

// Undoes percent encoding: "%2C" becomes the byte 0x2C, a comma. A '%' with fewer than two
// characters after it is copied as it stands, and '+' is not turned into a space. Two characters
// that do not start with a hex number make std::stoi throw.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits on '&' first and decodes afterwards, so an encoded '&' or '=' inside a value does not
// break the pair apart. For "categories=User%2CWorld&uuid=friend-A" it gives categories
// "User,World" and uuid "friend-A". A key without '=' gets an empty value, and a repeated key
// keeps its last one.
std::map<std::string, std::string> QueryOf(const std::string& query) {
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // Without '=' the position is npos, and substr(0, npos) takes the whole pair as the key.
        values[Decode(pair.substr(0, equals))] = equals == std::string::npos ? "" : Decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return values;
}

// A small stand-in for the game's server: documents stored verbatim per category (the player's, and each friend's),
// fetches answered with one element per category asked for ({} when never stored), and knobs for the answers a test
// needs instead. Runs on the server's thread, so everything is behind the mutex.
struct FakeGame {
    std::mutex mutex;
    // Waited on by a held update and signalled by Release.
    std::condition_variable released;
    std::map<std::string, std::string> documents;
    // Keyed by the friend's uuid, then by category. Asking for an unknown uuid creates an empty
    // entry, so each category asked for is answered with {}.
    std::map<std::string, std::map<std::string, std::string>> friends;
    // Raw JSON for the fetch answer's data, in place of the stored documents.
    std::optional<std::string> fetchData;
    // 1 is the code for success in these answers. Another value refuses the request before any
    // document is read or stored.
    int fetchCode = 1;
    int updateCode = 1;
    // An upload naming this category is refused as stale, as the real server does when another device wrote it.
    std::string staleCategory;
    // Sets the third field of the reply, which plays the case named "connection closed". It is
    // looked at after the hold, so a held update can still be dropped on release.
    bool dropUpdate = false;
    bool holdUpdate = false;
    int timestampCode = 1;
    std::int64_t timestampMs = 0;

    // Called on the server's thread for each request. Within a path the refusing knobs are tested
    // before the normal answer, so a refused upload leaves the documents untouched.
    LoopbackHttpServer::Reply Answer(const LoopbackHttpServer::Request& request, const LoopbackHttpServer& server) {
        // A unique_lock is needed because the wait below gives the mutex up while an update is
        // held. With the mutex kept, Release could not clear the flag and the hold would last
        // until its time limit.
        std::unique_lock<std::mutex> lock(mutex);
        if (request.path == kFetchPath) {
            const auto query = QueryOf(request.query);
            if (fetchCode != 1)
                return {200, engine::Format(R"({{"code":{0},"message":"refused"}})", fetchCode)};
            // The raw text goes in unparsed, so a test can send data of the wrong shape and not
            // only wrong documents.
            if (fetchData)
                return {200, R"({"code":1,"message":"","data":)" + *fetchData + "}"};
            const auto uuid = query.find("uuid");
            const auto& stored = uuid == query.end() ? documents : friends[uuid->second];
            // The array is built as text because the documents are already JSON. For "User,World"
            // with nothing stored the result is [{"User":{}},{"World":{}}].
            std::string data = "[";
            std::string categories = query.count("categories") ? query.at("categories") : "";
            std::size_t start = 0;
            // The last name sets start to one past the size, which ends the loop. An empty
            // category list is tested apart, since start 0 would otherwise pass and add an element
            // with an empty name.
            while (start <= categories.size() && !categories.empty()) {
                std::size_t end = categories.find(',', start);
                if (end == std::string::npos)
                    end = categories.size();
                const std::string name = categories.substr(start, end - start);
                const auto found = stored.find(name);
                // More than the opening bracket means that an element is already there and a comma
                // is due.
                if (data.size() > 1)
                    data += ",";
                data += "{\"" + name + "\":" + (found == stored.end() ? "{}" : found->second) + "}";
                start = end + 1;
            }
            return {200, R"({"code":1,"message":"","data":)" + data + "]}"};
        }
        if (request.path == kUpdatePath) {
            // Bounded, so a test that forgets to release cannot hang the server.
            released.wait_for(lock, std::chrono::seconds(10), [&] { return !holdUpdate || server.Stopping(); });
            if (dropUpdate)
                return {200, "", true};
            if (updateCode != 1)
                return {200, engine::Format(R"({{"code":{0},"message":"not stored"}})", updateCode)};
            // The body carries two parallel arrays, category names in type and their documents as
            // text in data, paired by index.
            const auto body = engine::Json::FromJson<Vantor::Network::APIConnector::MultipleStorage>(request.body);
            // One stale category refuses the whole upload: the answer goes out before the storing
            // loop, so the other categories in the same body are not stored either. The handler
            // has to send those again without the stale one.
            if (!staleCategory.empty() &&
                std::find(body.value.type.begin(), body.value.type.end(), staleCategory) != body.value.type.end())
                return {200,
                        engine::Format(R"({{"code":13,"message":"stale","revisions":{{"{0}":7}}}})", staleCategory)};
            // Bounded by the shorter array, so a name without a document, or a document without a
            // name, is ignored.
            for (std::size_t i = 0; i < body.value.type.size() && i < body.value.data.size(); ++i)
                documents[body.value.type[i]] = body.value.data[i];
            return {200, R"({"code":1,"message":""})"};
        }
        if (request.path == "/api/v1/auth/timestamp") {
            if (timestampCode != 1)
                return {200, engine::Format(R"({{"code":{0},"message":"refused"}})", timestampCode)};
            return {200, engine::Format(R"({{"code":1,"message":"","data":{{"timestamp":{0}}}}})", timestampMs)};
        }
        // Other paths, such as the report of a collected item, succeed without data. They are
        // still recorded by the server, so tests can look them up.
        return {200, R"({"code":1,"message":""})"};
    }

    // Lets a held update go on to its answer. The flag changes under the mutex the waiter uses, so
    // the wake-up cannot slip in between its check and its sleep. Calling it with nothing held
    // does no harm, and TearDown does so after each test.
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            holdUpdate = false;
        }
        released.notify_all();
    }
};

// The components of one built application. The pointers are plain and are not deleted here; after
// Runtime::ResetAll the tests call Build again instead of using the old ones.
struct HandlerApp {
    AppSettingContainer* settings = nullptr;
    TableContainer* tables = nullptr;
    StorageContainer* storages = nullptr;
    AppDataManager* manager = nullptr;
    Vantor::Network::APIConnector* connector = nullptr;

    DBHandler& Handler() const { return *manager->DBHandler(); }
};

// Owns the fake game and its server for one test, and builds applications against them. A test may
// build several applications in turn, while the server, its stored documents and its list of
// requests carry on. That is why many tests compare request counts with a number taken beforehand.
class DBHandlerTest : public EngineTest {
protected:
    // The startup values are chosen to be recognisable: 1000 coins, "new" and "host-start" can be
    // told from anything a test loads from the server. They must be in place before Build, which
    // copies them into the storages.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        startup.user.nickname = "new";
        startup.currency.currencies = {{CurrencyCode::Coin, 1000}};
        startup.hostUser.nickname = "host-start";
        // The handler runs on the server's thread and uses both game and server, so the server has
        // to stop before game goes away.
        server = std::make_unique<LoopbackHttpServer>(
            [this](const LoopbackHttpServer::Request& request) { return game.Answer(request, *server); });
        ASSERT_TRUE(server->IsListening());
    }
    // Release comes first because a held update looks at its condition again only when woken or
    // when its ten seconds are over. Destroying the server before that could leave its thread
    // waiting for the rest of the time.
    void TearDown() override {
        game.Release();
        server.reset();
        EngineTest::TearDown();
    }

    // The persistent scene as the application builds it, with the REST connector, initialised and logged in.
    HandlerApp Build(bool loggedIn = true) {
        HandlerApp app;
        auto* root = engine::GameObject::Create("HandlerApp");
        app.connector = root->AddComponent<Vantor::Network::APIConnector>();
        app.settings = root->AddComponent<AppSettingContainer>();
        app.settings->system.autoSaveInterval = 0.0f;
        app.settings->system.developOnly = true;
        // The server's port is known only once it listens, so the URL is put together here for
        // each application.
        app.settings->system.developServerURL = "http://127.0.0.1:" + std::to_string(server->Port()) + "/api/v1";
        app.tables = root->AddComponent<TableContainer>();
        app.storages = root->AddComponent<StorageContainer>();
        // Both sets of defaults get the same data, so the expected values hold whichever of the
        // two is used.
        app.storages->startupData = startup;
        app.storages->startupDataForSampleBuild = startup;
        app.manager = root->AddComponent<AppDataManager>();
        app.manager->settings = app.settings;
        app.manager->tables = app.tables;
        app.manager->storages = app.storages;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
        // only in a function returning void.
        EXPECT_TRUE(app.manager->Initialize());
        app.manager->SetUserID("user-1");
        if (loggedIn) {
            app.manager->SetServerLogined(true);
            app.connector->SetAccessToken("token-1");
        }
        return app;
    }

    static bool Pump(const std::function<bool()>& done) { return LoopbackHttpServer::Pump(done); }
    // Returns at once when no upload is running, so it proves only that none is left in flight.
    // Whether one was sent has to be checked by counting requests. A failed assertion here leaves
    // this helper, not the calling test.
    static void Settle(const HandlerApp& app) {
        ASSERT_TRUE(Pump([&] { return !app.Handler().IsUploading(); }));
    }

    // Returns copies, so the result stays as it was while later requests arrive.
    std::vector<LoopbackHttpServer::Request> RequestsTo(const std::string& path) const {
        std::vector<LoopbackHttpServer::Request> found;
        for (auto& request : server->Requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    // The index counts update requests only. An index out of range gives an empty list, so the
    // comparison fails instead of reading past the end. This also covers size() - 1 with no
    // uploads, which wraps round to a huge number.
    std::vector<std::string> UploadedTypes(std::size_t index) const {
        const auto uploads = RequestsTo(kUpdatePath);
        if (index >= uploads.size())
            return {};
        return engine::Json::FromJson<Vantor::Network::APIConnector::MultipleStorage>(uploads[index].body).value.type;
    }

    // Loads the player's data and gives what the callback heard; none when it was never called.
    std::optional<bool> Load(HandlerApp& app) {
        std::optional<bool> heard;
        app.manager->GetDataFromDB("user-1", [&](bool ok) { heard = ok; });
        Pump([&] { return heard.has_value(); });
        return heard;
    }
    // Works like Load, but for a friend's data; the hostID is what the server receives as uuid.
    std::optional<bool> LoadHost(HandlerApp& app, const std::string& hostID) {
        std::optional<bool> heard;
        app.manager->GetHostDataFromDB(hostID, [&](bool ok) { heard = ok; });
        Pump([&] { return heard.has_value(); });
        return heard;
    }

    static std::int64_t Coins(const HandlerApp& app) { return app.storages->Currency().GetAmount(CurrencyCode::Coin); }
    // Written by the same serialiser from the storage's own data type, so tests can compare it as
    // text with the local preferences and with what was uploaded.
    static std::string CurrencyDocument(std::int64_t coins) {
        CurrencyStorage::StorageData data;
        data.currencies = {{CurrencyCode::Coin, coins}};
        return engine::Json::ToJson(data);
    }
    static std::string UserDocument(const std::string& nickname) {
        UserStorage::StorageData data;
        data.nickname = nickname;
        data.exp = 42;
        return engine::Json::ToJson(data);
    }
    // Relies on RegisteredStorages having the order of StorageContainer::Types, where the same
    // index means the same category. A type that is not in the list falls back to the first
    // storage.
    static Vantor::Framework::BaseStorage& PlayerStorage(HandlerApp& app, StorageContainer::Type type) {
        const auto& registered = app.storages->RegisteredStorages();
        for (std::size_t i = 0; i < StorageContainer::Types.size(); ++i)
            if (StorageContainer::Types[i].type == type)
                return *registered[i];
        return *registered[0];
    }

    // Copied by Build, so a change made after it does not reach an application already built.
    StartupData startup;
    FakeGame game;
    // Declared after game, so it is destroyed before it even if TearDown did not run.
    std::unique_ptr<LoopbackHttpServer> server;
};

// ---- Loading the player's data ----

TEST_F(DBHandlerTest, LoadAppliesEveryCategoryOnceInAnyOrderAndMarksAllButThePreferencesDirty) {
    // The first save clears the dirty flags of a new player. Without it, the flags checked after
    // the load could come from the creation of the storages and not from the load.
    HandlerApp app = Build();
    app.manager->Save(false);
    Settle(app);
    std::map<std::string, std::string> before;
    for (const auto& info : StorageContainer::Types)
        before[std::string(info.name)] = PlayerStorage(app, info.type).ToJson();

    // The server's copy: the same records but for the user and the currency, and a language the device must not take.
    std::string data = "[";
    // Walks the types backwards, so the answer's order is the reverse of StorageContainer::Types
    // and a load that relied on position would put documents into the wrong storages.
    for (auto info = StorageContainer::Types.rbegin(); info != StorageContainer::Types.rend(); ++info) {
        const std::string name(info->name);
        std::string document = before[name];
        if (name == "Currency")
            document = CurrencyDocument(777);
        else if (name == "User")
            document = UserDocument("server");
        else if (name == "Preferences")
            document = R"({"languageCode":"xx"})";
        data += (data.size() > 1 ? "," : "") + ("{\"" + name + "\":" + document + "}");
    }
    game.fetchData = data + "]";
    // Emptied here so that the count of applied categories below sees only the lines of this load.
    logLines.clear();

    ASSERT_EQ(Load(app), std::optional<bool>(true));
    const auto fetches = RequestsTo(kFetchPath);
    ASSERT_EQ(fetches.size(), 1u);
    // %2C is an encoded comma. Preferences is asked for like the others, although its values are
    // not taken over.
    EXPECT_EQ(fetches[0].query, "categories=Animal%2CAreaProduct%2CConsumables%2CContents%2CCurrency%2CDeliveryOrder%"
                                "2CFacility%2CPreferences%2CStaff%2CStore%2CUser%2CVisitor%2CWorld%2CSocial");
    EXPECT_EQ(fetches[0].authorization, "Bearer token-1");
    EXPECT_EQ(Coins(app), 777);
    EXPECT_EQ(app.storages->User().Nickname(), "server");
    EXPECT_EQ(app.storages->Preferences().GetLanguageCode(), "en") << "the device keeps its own preferences";
    EXPECT_TRUE(app.storages->Contents().IsDirty()) << "the contents storage marks a merged record for writing";

    for (const auto& info : StorageContainer::Types) {
        SCOPED_TRACE(std::string(info.name));
        const std::string name(info.name);
        Vantor::Framework::BaseStorage& storage = PlayerStorage(app, info.type);
        EXPECT_EQ(storage.IsDirty(), name != "Preferences");
        if (name != "Currency" && name != "User") {
            EXPECT_EQ(storage.ToJson(), before[name]);
        }
        // A line counts only if it ends with the category's name, so a longer name with the same
        // beginning would not be counted. Preferences is expected to have its one line too.
        int applied = 0;
        for (const auto& line : logLines)
            if (line.find("DBHandler::SetDataFromDB: type = " + name) != std::string::npos &&
                line.size() == line.find(name) + name.size())
                ++applied;
        EXPECT_EQ(applied, 1);
    }

    // The next save writes and uploads again every storage the load replaced, in the order of the save mask.
    app.manager->Save(false);
    Settle(app);
    // Built from StorageContainer::Types in its own order, without Preferences, which the load
    // left clean and the save therefore does not write.
    std::vector<std::string> expected;
    for (const auto& info : StorageContainer::Types)
        if (info.name != "Preferences")
            expected.emplace_back(info.name);
    EXPECT_EQ(UploadedTypes(RequestsTo(kUpdatePath).size() - 1), expected);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"), CurrencyDocument(777));
}

TEST_F(DBHandlerTest, ValuesThatCountAsNoDocumentResetToTheStartupDefaults) {
    // One value sent as the Currency document, and the coins expected once it is loaded.
    struct Case {
        const char* value;
        std::int64_t coins;
    };
    const std::vector<Case> cases{
        {"{}", 1000},
        {"null", 1000},
        {R"("")", 1000},
        {"[]", 1000},
        {R"("{}")", 1000},
        // A text holding the document serves like the document.
        {R"("{\"currencies\":[{\"code\":1,\"amount\":55}]}")", 55},
    };
    HandlerApp app = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Adds 5000 first, so the old amount cannot pass for a result. In the first round 1000
        // becomes 6000, and loading {} must bring it back to 1000.
        ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 5000, CollectHow::Test));
        app.manager->Save(false);
        Settle(app);
        // Makes sure that the dirty flag seen after the load was set by the load.
        ASSERT_FALSE(app.storages->Currency().IsDirty());
        game.fetchData = std::string(R"([{"Currency":)") + c.value + R"(},{"Contents":{}}])";

        ASSERT_EQ(Load(app), std::optional<bool>(true));
        EXPECT_EQ(Coins(app), c.coins);
        EXPECT_TRUE(app.storages->Currency().IsDirty()) << "so the next save writes and uploads the defaults";
        EXPECT_FALSE(app.storages->Contents().IsDirty()) << "the contents storage saves in its own preparation";
    }
}

TEST_F(DBHandlerTest, AnAnswerThatCannotBeReadWholeChangesNoStorage) {
    // Entries that hold several elements put a readable User first and the unreadable part after
    // it. A load that applied elements as it met them would leave the nickname at "server". A
    // filled array is refused as a document, whereas the empty one in the test above counts as
    // none.
    const std::vector<std::string> data{
        R"({"User":{}})",
        R"([{"User":{"nickname":"server"}},5])",
        R"([{"User":{"nickname":"server"}},{"Currency":{"currencies":"many"}}])",
        R"([{"User":{"nickname":"server"}},{"Currency":"{broken"}])",
        R"([{"User":{"nickname":"server"}},{"Currency":7}])",
        R"([{"User":{"nickname":"server"}},{"Currency":[{"code":1}]}])",
        "null",
    };
    HandlerApp app = Build();
    app.manager->Save(false);
    Settle(app);
    for (const std::string& d : data) {
        SCOPED_TRACE(d);
        game.fetchData = d;
        logLines.clear();
        EXPECT_EQ(Load(app), std::optional<bool>(false));
        EXPECT_EQ(app.storages->User().Nickname(), "new");
        // A rejected answer must not mark anything for writing either, or the next save would
        // upload records the load never replaced.
        EXPECT_FALSE(app.storages->User().IsDirty());
        EXPECT_EQ(Coins(app), 1000);
        EXPECT_TRUE(Logged("DBHandler::LoadDataFromDB: DB 받아오기 실패. userID(user-1)"));
    }
}

TEST_F(DBHandlerTest, LoadFailsWithoutASessionOrAnAnswer) {
    // The field logged is null where no particular message is expected.
    struct Case {
        const char* name;
        bool loggedIn;
        int code;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"no session", false, 1, nullptr},
        {"refused", true, 4, "DB 받아오기 실패. userID(user-1), msg:refused"},
        {"server gone", true, 1, "DB 받아오기 실패. userID(user-1), msg:no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a new application and empty preferences, so a failure in one case
        // leaves nothing behind for the next.
        engine::Runtime::ResetAll();
        engine::PlayerPrefs::UseMemory();
        HandlerApp app = Build(c.loggedIn);
        game.fetchCode = c.code;
        // Five coins wait on the server, so a document applied in spite of the failure would show
        // as 5 instead of 1000.
        game.documents["Currency"] = CurrencyDocument(5);
        // Nothing listens on port 1 of this machine.
        if (std::string(c.name) == "server gone")
            app.connector->SetSettings(true, "", "http://127.0.0.1:1/api/v1");
        const std::size_t fetchesBefore = RequestsTo(kFetchPath).size();

        EXPECT_EQ(Load(app), std::optional<bool>(false));
        EXPECT_EQ(Coins(app), 1000);
        // Only the refused case reaches this server. Without a session nothing is sent, and in the
        // last case the request goes to another port.
        EXPECT_EQ(RequestsTo(kFetchPath).size() - fetchesBefore, c.loggedIn && c.code != 1 ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        EXPECT_FALSE(app.Handler().IsDuplicated());
    }
}

// ---- A friend's data ----

TEST_F(DBHandlerTest, FriendLoadTakesAllFourCopiesAndNothingElse) {
    HandlerApp app = Build();
    app.manager->Save(false);
    Settle(app);
    // The answer holds the four categories asked for, mixed with Currency and Social, which were
    // not. The single coin in it would show if the player's own currency were replaced.
    game.fetchData = "[" + std::string(R"({"User":)") + UserDocument("friend-A") + R"(},{"World":{}},{"Currency":)" +
                     CurrencyDocument(1) + R"(},{"Facility":{}},)" + R"({"Social":{}},{"Staff":{}}])";

    ASSERT_EQ(LoadHost(app, "friend-A"), std::optional<bool>(true));
    const auto fetches = RequestsTo(kFetchPath);
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].query, "categories=User%2CWorld%2CFacility%2CStaff&uuid=friend-A");
    EXPECT_EQ(app.storages->HostUser().Nickname(), "friend-A");
    EXPECT_EQ(app.storages->User().Nickname(), "new");
    EXPECT_EQ(Coins(app), 1000) << "a category outside the four changes nothing";
    EXPECT_FALSE(app.storages->Currency().IsDirty());
    EXPECT_FALSE(app.storages->Social().IsDirty());
    // The friend's copy lives in memory only; the load leaves no entry for it in the local
    // preferences.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("HostUser"));
}

TEST_F(DBHandlerTest, FailedFriendLoadNeverShowsAnEarlierFriend) {
    // What the server does with the second friend's load. A data of nullopt means that the stored
    // documents are used.
    struct Case {
        const char* name;
        std::optional<std::string> data;
        int code;
        bool loggedIn;
    };
    const std::vector<Case> cases{
        {"a category missing", R"([{"User":{"nickname":"friend-B"}},{"World":{}},{"Facility":{}}])", 1, true},
        {"an unreadable category", R"([{"User":{"nickname":"friend-B"}},{"World":{}},{"Facility":{}},{"Staff":3}])", 1,
         true},
        {"refused as no friend", std::nullopt, 6, true},
        {"no session", std::nullopt, 1, false},
    };
    HandlerApp app = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the knobs of the previous round, since friend-A has to load properly before
        // friend-B can fail.
        game.fetchCode = 1;
        game.fetchData.reset();
        game.friends["friend-A"]["User"] = UserDocument("friend-A");
        app.manager->SetServerLogined(true);
        ASSERT_EQ(LoadHost(app, "friend-A"), std::optional<bool>(true));
        ASSERT_EQ(app.storages->HostUser().Nickname(), "friend-A");

        game.fetchData = c.data;
        game.fetchCode = c.code;
        app.manager->SetServerLogined(c.loggedIn);
        EXPECT_EQ(LoadHost(app, "friend-B"), std::optional<bool>(false));
        // The expected name is the startup default, not "friend-A" and not "friend-B". A failed
        // load therefore has to reset the friend's storages even when the User in the answer was
        // readable.
        EXPECT_EQ(app.storages->HostUser().Nickname(), "host-start");
    }
}

// ---- Uploads ----

TEST_F(DBHandlerTest, UploadSendsExactlyTheStoragesTheSaveWrote) {
    HandlerApp app = Build();
    app.manager->Save(false);
    Settle(app);
    ASSERT_EQ(RequestsTo(kUpdatePath).size(), 1u) << "a new player's first save uploads every record it wrote";

    // Exp changes the User storage and coins the Currency storage, so exactly these two are
    // written by the next save.
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Exp, 0, 5, CollectHow::Test));
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 5, CollectHow::Test));
    app.manager->Save(false);
    Settle(app);

    const auto uploads = RequestsTo(kUpdatePath);
    ASSERT_EQ(uploads.size(), 2u);
    Vantor::Network::APIConnector::MultipleStorage expected;
    expected.type = {"User", "Currency"};
    expected.data = {app.storages->User().ToJson(), app.storages->Currency().ToJson()};
    engine::JsonValue body = engine::Json::ToJsonValue(expected);
    // This stand-in answers no revisions, so none has been seen.
    body["revisions"] = engine::JsonValue::parse(R"({"Currency":0,"User":0})");
    // Compares the complete body, so an extra category, another order of the types or a missing
    // revision would fail here.
    EXPECT_EQ(uploads[1].body, engine::Json::ToJson(body));
    EXPECT_EQ(uploads[1].authorization, "Bearer token-1");
    EXPECT_TRUE(Logged("DBHandler::SaveDataToDB: DB 쓰기 성공. 저장타입(User, Currency)"));
    EXPECT_TRUE(app.Handler().PendingUploadTypes().IsClear());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DBHandler::PendingUploadKey));

    // The gains were reported as they happened.
    bool reported = false;
    for (const auto& request : RequestsTo("/api/v1/game/flow/collect"))
        reported = reported || request.body == R"({"collectHow":1,"currencyType":1,"delta":5})";
    EXPECT_TRUE(reported);

    // A save that wrote nothing, with nothing pending, sends nothing.
    app.manager->Save(false);
    // Settle would return at once because nothing is in flight. Running some frames gives an
    // unwanted upload time to appear.
    engine::Runtime::RunFrames(10);
    EXPECT_EQ(RequestsTo(kUpdatePath).size(), 2u);
}

TEST_F(DBHandlerTest, AFailedOrUnansweredUploadStaysPendingAndGoesWithTheNextSave) {
    // Three ways in which an upload can end without success; the handler has to treat them alike.
    struct Case {
        const char* name;
        int code;
        bool drop;
        bool timeOut;
    };
    const std::vector<Case> cases{
        {"refused", 4, false, false},
        {"connection closed", 1, true, false},
        {"no answer in time", 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::ResetAll();
        engine::PlayerPrefs::UseMemory();
        HandlerApp app = Build();
        app.manager->Save(false);
        Settle(app);
        // Counted for each round, because the server goes on collecting requests over all the
        // cases.
        const std::size_t before = RequestsTo(kUpdatePath).size();

        game.updateCode = c.code;
        game.dropUpdate = c.drop;
        game.holdUpdate = c.timeOut;
        if (c.timeOut)
            engine::WebRequestManager::SetDefaultTimeout(std::chrono::milliseconds(200));
        ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 5, CollectHow::Test));
        app.manager->Save(false);
        Settle(app);
        EXPECT_TRUE(Logged("DBHandler::SaveDataToDB: DB 쓰기 실패."));
        EXPECT_TRUE(
            app.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(StorageContainer::Type::Currency)));
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBHandler::PendingUploadKey), R"({"types":["Currency"]})");
        // 1000 from the startup data plus the 5 collected. The failed upload does not undo the
        // write to the local preferences.
        EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"), CurrencyDocument(1005)) << "the local write stands";

        // In the timed-out case the server is still holding the old update. It has to be let go
        // before the next save, or the new upload would be held as well.
        game.Release();
        game.updateCode = 1;
        game.dropUpdate = false;
        // The timeout is set on the class and not on this application, so the short one would also
        // apply to the retry.
        engine::WebRequestManager::SetDefaultTimeout(engine::WebRequestManager::BuiltInTimeout);
        app.manager->Save(false);
        Settle(app);
        EXPECT_EQ(UploadedTypes(RequestsTo(kUpdatePath).size() - 1), std::vector<std::string>{"Currency"})
            << "sent by a save that wrote nothing";
        // The failed upload is one request and the repeated one another, so the count must reach
        // at least before + 2.
        EXPECT_GT(RequestsTo(kUpdatePath).size(), before + 1);
        EXPECT_EQ(game.documents["Currency"], CurrencyDocument(1005));
        EXPECT_TRUE(app.Handler().PendingUploadTypes().IsClear());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(DBHandler::PendingUploadKey));
    }
}

TEST_F(DBHandlerTest, PendingUploadsOutliveARestart) {
    // The process id keeps test runs going on at the same time from sharing one file, and the
    // remove clears what an aborted run may have left.
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_DBHandlerTest_pending.db";
    std::remove(path.c_str());
    // Takes the place of the in-memory preferences from SetUp, because the pending list has to
    // outlast the first application.
    engine::PlayerPrefs::Open(path);
    {
        HandlerApp app = Build();
        app.manager->Save(false);
        Settle(app);
        game.updateCode = 4;
        ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 5, CollectHow::Test));
        app.manager->Save(false);
        Settle(app);
        // Written on pause with the session open: pending as well, and committed at once.
        ASSERT_TRUE(app.manager->CollectManagedItem(Code::Exp, 0, 3, CollectHow::Test));
        // Pausing saves without an explicit Save call. User joins Currency, which was refused
        // before, and is listed first because the types follow the order of the save mask, not the
        // order in which they became pending.
        engine::Application::NotifyPause(true);
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBHandler::PendingUploadKey), R"({"types":["User","Currency"]})");
        EXPECT_FALSE(engine::PlayerPrefs::HasPendingChanges());
        // The runtime stops before the preferences close, so whatever it writes on shutdown still
        // has a place to go.
        engine::Runtime::Shutdown();
        ASSERT_TRUE(engine::PlayerPrefs::Close());
    }

    engine::Runtime::ResetAll();
    engine::PlayerPrefs::Open(path);
    game.updateCode = 1;
    const std::size_t before = RequestsTo(kUpdatePath).size();
    HandlerApp app = Build();
    // Read back from the file: this application has neither collected nor saved anything yet.
    EXPECT_TRUE(app.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(StorageContainer::Type::User)));
    app.manager->Save(false);
    Settle(app);
    // A single upload carries both leftovers, although this save follows no change made in the new
    // run.
    ASSERT_EQ(RequestsTo(kUpdatePath).size(), before + 1);
    EXPECT_EQ(UploadedTypes(before), (std::vector<std::string>{"User", "Currency"}));
    EXPECT_EQ(game.documents["Currency"], CurrencyDocument(1005));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DBHandler::PendingUploadKey));

    // The same order as above, and the file is removed only after it has been closed.
    engine::Runtime::Shutdown();
    engine::PlayerPrefs::Close();
    std::remove(path.c_str());
}

TEST_F(DBHandlerTest, OneUploadInFlightAndSavesMeanwhileJoinTheNext) {
    HandlerApp app = Build();
    app.manager->Save(false);
    Settle(app);
    const std::size_t before = RequestsTo(kUpdatePath).size();

    // Set after the first save has settled, so only the next upload is held at the server.
    game.holdUpdate = true;
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 5, CollectHow::Test));
    app.manager->Save(false);
    // Waits until the server has the request. Otherwise the saves below might happen before the
    // upload had left.
    ASSERT_TRUE(Pump([&] { return RequestsTo(kUpdatePath).size() == before + 1; }));
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Exp, 0, 3, CollectHow::Test));
    app.manager->Save(false);
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 1, CollectHow::Test));
    app.manager->Save(false);
    engine::Runtime::RunFrames(20);
    EXPECT_TRUE(app.Handler().IsUploading());
    EXPECT_EQ(RequestsTo(kUpdatePath).size(), before + 1) << "no second upload while one waits";

    game.Release();
    Settle(app);
    ASSERT_EQ(RequestsTo(kUpdatePath).size(), before + 2);
    EXPECT_EQ(UploadedTypes(before), std::vector<std::string>{"Currency"});
    // The two saves made during the wait end up in one upload, not two. It carries the state at
    // the time of sending: 1000 + 5 + 1 = 1006 coins, while the held one had been sent with 1005.
    EXPECT_EQ(UploadedTypes(before + 1), (std::vector<std::string>{"User", "Currency"}));
    EXPECT_EQ(game.documents["Currency"], CurrencyDocument(1006));
    EXPECT_TRUE(app.Handler().PendingUploadTypes().IsClear());
}

TEST_F(DBHandlerTest, ALoginWhosePendingUploadCannotGoUpFirstLoadsNothing) {
    HandlerApp app = Build();
    app.manager->Save(false);
    Settle(app);
    game.updateCode = 4;
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 5, CollectHow::Test));
    app.manager->Save(false);
    Settle(app);
    // A different amount on the server shows which side won: 1 coin would mean that the load had
    // replaced the pending 1005.
    game.documents["Currency"] = CurrencyDocument(1);
    const std::size_t fetches = RequestsTo(kFetchPath).size();

    // The load tries the pending upload first. As it is refused, the load reports failure without
    // fetching, and the local coins stay.
    EXPECT_EQ(Load(app), std::optional<bool>(false));
    EXPECT_EQ(RequestsTo(kFetchPath).size(), fetches) << "nothing fetched, so nothing pending is replaced";
    EXPECT_EQ(Coins(app), 1005);
    EXPECT_TRUE(app.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(StorageContainer::Type::Currency)));

    game.updateCode = 1;
    // Now the upload stores 1005 over the server's 1, and the fetch that follows returns the same
    // 1005.
    EXPECT_EQ(Load(app), std::optional<bool>(true));
    EXPECT_EQ(game.documents["Currency"], CurrencyDocument(1005)) << "uploaded before the load";
    EXPECT_EQ(Coins(app), 1005) << "so the load brought it back";
    EXPECT_TRUE(app.Handler().PendingUploadTypes().IsClear());
}

TEST_F(DBHandlerTest, ACategoryRefusedAsStaleWaitsForTheLoginWhereTheServersCopyWins) {
    HandlerApp app = Build();
    app.manager->Save(false);
    Settle(app);
    const std::size_t before = RequestsTo(kUpdatePath).size();
    // Stays set to the end of the test. It affects updates only, so the load below can still fetch
    // Currency.
    game.staleCategory = "Currency";
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Exp, 0, 3, CollectHow::Test));
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 5, CollectHow::Test));
    app.manager->Save(false);
    Settle(app);

    // The first request, with User and Currency, is refused as a whole; the second repeats User
    // alone.
    ASSERT_EQ(RequestsTo(kUpdatePath).size(), before + 2);
    EXPECT_EQ(UploadedTypes(before), (std::vector<std::string>{"User", "Currency"}));
    EXPECT_EQ(UploadedTypes(before + 1), std::vector<std::string>{"User"}) << "the rest goes on at once";
    EXPECT_TRUE(Logged("DBHandler::SaveDataToDB: Currency saved on another device since this one last saw it"));
    const std::int64_t currencyBit = StorageContainer::Bit(StorageContainer::Type::Currency);
    EXPECT_TRUE(app.Handler().StaleTypes().HasValue(currencyBit));
    // Stale types remain in the pending set as well, so the refused change is not forgotten, only
    // held back.
    EXPECT_TRUE(app.Handler().PendingUploadTypes().HasValue(currencyBit));
    EXPECT_FALSE(app.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(StorageContainer::Type::User)));

    // Not sent again in this run.
    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 1, CollectHow::Test));
    app.manager->Save(false);
    Settle(app);
    EXPECT_EQ(RequestsTo(kUpdatePath).size(), before + 2);

    // At the next login the server's copy wins and this device's is kept aside.
    const std::string local = app.storages->Currency().ToJson();
    // The name of the kept copy ends in the wall clock's time in UTC. With the source fixed at
    // this second the key is known in advance and ends in 20260101T000000Z.
    engine::WallClock::SetSource([] { return engine::WallClock::TimePoint(std::chrono::seconds(1767225600)); });
    EXPECT_EQ(Load(app), std::optional<bool>(true));
    // The device had 1000 + 5 + 1 = 1006. That text is what local holds and what must be found
    // under the conflict key.
    EXPECT_EQ(Coins(app), 1000) << "the server's copy, from the first save";
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency.conflict.20260101T000000Z"), local);
    EXPECT_TRUE(Logged("DBHandler::LoadDataFromDB: Currency was saved on another device since this one last "
                       "uploaded it; the server's copy is loaded and this device's is kept as "
                       "\"Currency.conflict.20260101T000000Z\""));
    EXPECT_TRUE(app.Handler().PendingUploadTypes().IsClear());
    EXPECT_FALSE(app.Handler().StaleTypes().HasValue(currencyBit));
}

TEST_F(DBHandlerTest, ADuplicatedSessionStopsUploadsButNotLoads) {
    HandlerApp app = Build();
    // Counts how often the event is raised, which a flag could not tell.
    int raised = 0;
    DBHandler::OnDuplicatedUser.Subscribe([&] { ++raised; });
    // On both updates and fetches, 12 is the code that the handler takes as a session opened
    // elsewhere.
    game.updateCode = 12;
    app.manager->Save(false);
    Settle(app);
    EXPECT_TRUE(app.Handler().IsDuplicated());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Logged(
        "DBHandler::SaveDataToDB: 중복 유저. errCode(12), msg(not stored), 저장소타입(Preferences, User, Currency, "));
    EXPECT_FALSE(app.connector->HasAccessToken()) << "the connector forgets the token taken over";

    ASSERT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 5, CollectHow::Test));
    app.manager->Save(false);
    // Nothing should be in flight, so frames are run to give an unwanted upload the chance to
    // show.
    engine::Runtime::RunFrames(10);
    EXPECT_EQ(RequestsTo(kUpdatePath).size(), 1u);
    EXPECT_TRUE(Logged("DBHandler::SaveDataToDB: 중복 로그인 발생으로 데이터 저장 하지 않음."));

    game.fetchCode = 12;
    EXPECT_EQ(Load(app), std::optional<bool>(false));
    // The load goes out even though the token has been forgotten and uploads have stopped.
    EXPECT_EQ(RequestsTo(kFetchPath).size(), 1u) << "loads are still sent";
    EXPECT_TRUE(Logged("DBHandler::LoadDataFromDB: 중복 유저"));
    EXPECT_EQ(raised, 2) << "raised each time the state is set";
    EXPECT_TRUE(app.Handler().IsDuplicated());
}

// ---- The game clock ----

TEST_F(DBHandlerTest, TheClockSynchronisesThroughTheServerTimeRequest) {
    // The C library reads TZ again when tzset is called, so the two belong together. A zone away
    // from UTC would expose a mix-up of local time and UTC in the timestamps.
    setenv("TZ", "Asia/Seoul", 1);
    tzset();
    const auto device = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    engine::WallClock::SetSource([device] { return device; });
    // offsetSeconds is the expected distance of the game clock from the device clock; 0 means that
    // the device time is kept.
    struct Case {
        const char* name;
        bool loggedIn;
        int code;
        std::int64_t offsetSeconds;
        bool duplicated;
    };
    const std::vector<Case> cases{
        {"two hours ahead", true, 1, 7200, false},
        {"no session", false, 1, 0, false},
        {"taken over", true, 12, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerApp app = Build(c.loggedIn);
        auto* clock = engine::GameObject::Create("Clock")->AddComponent<Vantor::TimeUtility::TimeManager>();
        // The server answers in milliseconds, two hours ahead of the device: 1,700,007,200,000,
        // which the clock should give as 1,700,007,200 seconds. The other two cases use the same
        // timestamp but must not take it over.
        game.timestampMs = (1'700'000'000LL + 7200) * 1000;
        game.timestampCode = c.code;
        const std::size_t before = RequestsTo("/api/v1/auth/timestamp").size();

        bool synced = false;
        clock->SyncDateTime([&](engine::DateTime) { synced = true; });
        // The callback is expected in the failing cases too, so a caller waiting for the clock is
        // not left hanging without a session.
        ASSERT_TRUE(Pump([&] { return synced; }));
        EXPECT_EQ(clock->GetTimeStamp_Sec(), 1'700'000'000LL + c.offsetSeconds);
        EXPECT_EQ(RequestsTo("/api/v1/auth/timestamp").size() - before, c.loggedIn ? 1u : 0u);
        EXPECT_EQ(app.Handler().IsDuplicated(), c.duplicated);

        // Prepares the next round. The preferences and the fixed clock are set again after the
        // reset, before another application is built.
        engine::Runtime::ResetAll();
        engine::PlayerPrefs::UseMemory();
        engine::WallClock::SetSource([device] { return device; });
    }
    // TZ belongs to the whole process and would otherwise stay in force for the tests that run
    // later.
    unsetenv("TZ");
    tzset();
}

} // namespace
