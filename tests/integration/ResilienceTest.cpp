/*
 * Kills, pauses, stops and restarts the server under a running game and checks that neither side
 * loses confirmed data. Each restart uses the same database, after which the game's connector is
 * pointed at the server again. On the server side the stored documents and the session must
 * survive; on the client side failed uploads must stay in the pending set, which is itself saved
 * in the preferences, until a later save gets them through.
 */
#include "IntegrationFixture.h"

#include "vantor/Managed/Code.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/CurrencyCode.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Managed::Code;
using Managed::CollectHow;
using Managed::CurrencyCode;

constexpr int kCoins = 1;

class ResilienceTest : public IntegrationTest {
protected:
    // The client follows the server to the address it took after a restart.
    void PointAtServer(Game& game) const { game.connector->SetSettings(true, "", server.BaseUrl()); }
};

TEST_F(ResilienceTest, AServerKilledAndRestartedKeepsEveryDocumentAndSession) {
    Game game = BuildGame();
    ASSERT_TRUE(SignUp(game, "Petal"));
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoins, 321, CollectHow::Test));
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Exp, 0, 9, CollectHow::Test));
    SaveAndSettle(game);
    ASSERT_TRUE(game.Handler().PendingUploadTypes().IsClear());
    const std::map<std::string, std::string> local = LocalDocuments(game);
    const std::map<std::string, std::string> stored = ServerDocuments(game.token);
    // Every storage type has an entry on the server, so the lookups by name below find one for
    // each.
    ASSERT_EQ(stored.size(), StorageContainer::Types.size());

    // Kill instead of Stop: the documents must already be on disk when their upload is confirmed,
    // not written at an orderly end.
    server.Kill();
    ASSERT_TRUE(server.Start(dbPath)) << server.Error();
    PointAtServer(game);

    // Fetched with the token from before the kill, so the session is checked along with the
    // documents.
    EXPECT_EQ(ServerDocuments(game.token), stored) << "the session outlives the restart as well";
    for (const auto& [name, text] : local) {
        SCOPED_TRACE(name);
        // An empty object on the server holds no saved record to compare with the device's text.
        if (stored.at(name) != "{}") {
            EXPECT_EQ(stored.at(name), Json::parse(text).dump());
        }
    }
    ASSERT_EQ(Load(game), std::optional<bool>(true));
    const std::map<std::string, std::string> reloaded = LocalDocuments(game);
    for (const auto& [name, text] : local) {
        SCOPED_TRACE(name);
        // After the load the device's documents must match character for character, not just in
        // content.
        EXPECT_EQ(reloaded.at(name), text);
    }
    // Takes the first entry of `currencies` as the coins, so it depends on the order in which the
    // record lists them.
    EXPECT_EQ(game.storages->Currency().GetAmount(CurrencyCode::Coin),
              Json::parse(local.at("Currency"))["currencies"][0]["amount"].get<std::int64_t>());
}

TEST_F(ResilienceTest, AKillDuringUploadsLeavesEveryDocumentOldOrNewAndEachUploadWhole) {
    Game game = BuildGame();
    ASSERT_TRUE(SignUp(game, "Petal"));
    const std::string token = game.token;

    // Uploads of two categories at once, each version padded so that a write spans many database pages.
    const std::string padding(64 * 1024, 'p');
    // Shared with the writer thread: it stores the versions sent and confirmed, and the test sets
    // `stop`.
    std::atomic<int> acknowledged{0};
    std::atomic<int> sent{0};
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        auto client = RawClient();
        // Bounds how long the writer can hang on a server that has died, and with it the join
        // below.
        client->set_read_timeout(2, 0);
        for (int version = 1; version <= 5000 && !stop.load(); ++version) {
            Json document{{"version", version}, {"padding", padding}};
            // Both documents carry the same version, so an upload stored by half would show as two
            // different numbers.
            Json body{{"type", Json::array({"World", "Staff"})},
                      {"data", Json::array({document.dump(), document.dump()})}};
            // Recorded before the request goes out, so the upload in flight at the kill is counted
            // as sent.
            sent.store(version);
            auto result =
                client->Post("/api/v1/game/data/multiple/update", Bearer(token), body.dump(), "application/json");
            // No response at all means the server is gone, and the writer ends. A response with
            // another code only leaves the version unconfirmed.
            if (!result)
                break;
            if (Parse(result)["code"] == Success)
                acknowledged.store(version);
        }
    });
    // Bounded: a few dozen confirmed uploads, then the kill lands among the following ones.
    for (int i = 0; i < 10000 && acknowledged.load() < 30; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(acknowledged.load(), 30) << "the uploads did not get going";
    // The kill comes before `stop` is set, while the writer is still uploading; the other way
    // round it could hit an idle server.
    server.Kill();
    stop.store(true);
    writer.join();
    // Read after the join, when the counters no longer change. If 34 was confirmed and 35 sent,
    // the database may hold 34, or 35 when the write was finished but its answer was lost; both
    // pass the checks below.
    const int lastAcknowledged = acknowledged.load();
    const int lastSent = sent.load();

    ASSERT_TRUE(server.Start(dbPath)) << server.Error();
    Json answer = RawGet("/game/data/multiple/fetch", {{"categories", "World,Staff"}}, token);
    ASSERT_EQ(answer["code"], Success) << answer.dump().substr(0, 200);
    ASSERT_EQ(answer["data"].size(), 2u);
    std::vector<int> versions;
    for (const Json& element : answer["data"]) {
        for (const auto& [name, document] : element.items()) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(document.is_object());
            ASSERT_EQ(document.value("padding", std::string()), padding) << "a torn document";
            // A document without a version counts as 0, which falls below the confirmed number and
            // fails the check.
            versions.push_back(document.value("version", 0));
        }
    }
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0], versions[1]) << "one upload is stored whole or not at all";
    EXPECT_GE(versions[0], lastAcknowledged) << "a confirmed upload is never lost";
    EXPECT_LE(versions[0], lastSent);
}

TEST_F(ResilienceTest, WithTheServerGoneTheClientTimesOutKeepsItsSavesAndUploadsThemOnceItIsBack) {
    Game game = BuildGame();
    ASSERT_TRUE(SignUp(game, "Petal"));
    // Saves what the sign-up left behind, so that the pending list checked later names only the
    // records changed in this test.
    SaveAndSettle(game);
    const std::string token = game.token;
    // Keeps the test short: each request to the paused server has to run into this limit.
    ASSERT_TRUE(engine::WebRequestManager::SetDefaultTimeout(std::chrono::milliseconds(400)));
    const StorageContainer::Type currency = StorageContainer::Type::Currency;
    const StorageContainer::Type user = StorageContainer::Type::User;

    // A server that takes the connection and never answers: every request ends in the time-out as a failure.
    ASSERT_TRUE(server.Pause()) << server.Error();
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoins, 77, CollectHow::Test));
    SaveAndSettle(game);
    EXPECT_TRUE(Logged("DBHandler::SaveDataToDB: DB 쓰기 실패."));
    EXPECT_TRUE(game.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(currency)));
    // The pending set is written to the preferences as well, so a restart of the game would not
    // forget the upload.
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DBHandler::PendingUploadKey)), R"({"types":["Currency"]})");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"), game.storages->Currency().ToJson())
        << "the local save stands";
    const std::int64_t coins = game.storages->Currency().GetAmount(CurrencyCode::Coin);
    EXPECT_EQ(Load(game), std::optional<bool>(false));
    EXPECT_EQ(game.storages->Currency().GetAmount(CurrencyCode::Coin), coins) << "a failed load changes nothing";
    EXPECT_FALSE(Await(game.connector->GetTimestampReq()).has_value());
    // The server runs again before it is stopped, so the next part meets an absent server and not
    // a silent one.
    ASSERT_TRUE(server.Resume());

    // A server that is not there at all: the saves pile up in the pending set.
    ASSERT_TRUE(server.Stop()) << server.Error();
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Exp, 0, 5, CollectHow::Test));
    SaveAndSettle(game);
    EXPECT_TRUE(game.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(currency)));
    EXPECT_TRUE(game.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(user)));
    // User comes first although Currency was pending earlier: the list does not follow the order
    // of the failures.
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DBHandler::PendingUploadKey)),
              R"({"types":["User","Currency"]})");
    EXPECT_FALSE(game.Handler().IsDuplicated()) << "an absent server is no taken-over session";

    // Back again: the next save, though it wrote nothing, sends everything pending.
    ASSERT_TRUE(server.Start(dbPath)) << server.Error();
    PointAtServer(game);
    // Shows that the next save has no new change to write for Currency, so its upload can only
    // come from the pending set.
    ASSERT_FALSE(game.storages->Currency().IsDirty());
    SaveAndSettle(game);
    EXPECT_TRUE(game.Handler().PendingUploadTypes().IsClear());
    // Once everything is sent the key itself is removed, not left with an empty list.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(DBHandler::PendingUploadKey)));
    const std::map<std::string, std::string> stored = ServerDocuments(token);
    EXPECT_EQ(stored.at("Currency"), Json::parse(game.storages->Currency().ToJson()).dump());
    EXPECT_EQ(stored.at("User"), Json::parse(game.storages->User().ToJson()).dump());
}

} // namespace
