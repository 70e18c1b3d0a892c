/*
 * Checks that stored documents stay whole when writes fail inside the database, when many players
 * write at once and when another thread commits in the middle of a read. Failures are provoked
 * with SQL triggers, added through a second connection to the server's file. Results are checked
 * twice where it matters: by the answer code the client gets and by reading the server's storage
 * directly. The last test needs no server and only loads settings from a temporary folder.
 */
#include "ServerTestFixture.h"

#include <sqlite3.h>

#include <fstream>
#include <optional>

namespace {

using Json = nlohmann::json;

class RobustnessTest : public ServerTest {
protected:
    // Runs SQL on the server's file through a connection of its own, as another process would.
    void ExecuteBeside(const std::string& sql) {
        sqlite3* other = nullptr;
        // In a helper, ASSERT leaves only the helper; the test that called it runs on.
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
        // Waits up to 10 seconds for a lock held by the server, where SQLite would otherwise
        // report the file as busy at once.
        sqlite3_busy_timeout(other, 10000);
        char* message = nullptr;
        int result = sqlite3_exec(other, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(result, SQLITE_OK) << (message ? message : "");
        // SQLite allocates the message, so its own function must free it; on success the pointer
        // is still null, which is allowed.
        sqlite3_free(message);
        sqlite3_close(other);
    }
};

TEST_F(RobustnessTest, AnUpdateThatFailsHalfwayLeavesEveryDocumentAsItWas) {
    Player player = SignUp("player-1", "Rose");
    // Both rows must exist before the trigger is added, because it fires on updates and not on the
    // first insert.
    ASSERT_EQ(Upload(player, {{"User", R"({"exp":1})"}, {"World", R"({"v":1})"}})["code"], 1);
    ExecuteBeside("CREATE TRIGGER refuse_world BEFORE UPDATE ON documents WHEN NEW.category = 'World' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    // Only the World row is refused, so User could have been written by itself. Both keep their
    // first value because the documents of one upload are stored together or not at all. Code 4
    // reports the failed write.
    EXPECT_EQ(Upload(player, {{"User", R"({"exp":2})"}, {"World", R"({"v":2})"}})["code"], 4);
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), R"({"exp":1})");
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "World"), R"({"v":1})");
    EXPECT_EQ(Get("/game/friend/list", {}, player.token)["code"], 1) << "the server serves on";
}

TEST_F(RobustnessTest, AFailingWriteCommittedBesideOthersRollsBackAlone) {
    constexpr int Players = 12;
    std::vector<Player> players;
    for (int i = 0; i < Players; ++i) {
        players.push_back(SignUp("player-" + std::to_string(i), "Player" + std::to_string(i)));
    }
    // Player 0's uploads fail inside the database; they are taken into the same commits as everyone else's.
    ExecuteBeside("CREATE TRIGGER refuse_one BEFORE INSERT ON documents WHEN NEW.account_id = 'player-0' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // One slot for each player and round, at i * 5 + round: player 2 in round 3 writes slot 13.
    // The vector has its full size before the threads start, so each thread writes only its own
    // slots and nothing is moved.
    std::vector<int> codes(Players * 5, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < Players; ++i) {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            auto own = OwnClient();
            for (int round = 0; round < 5; ++round) {
                // Documents travel as strings holding JSON text, and each type belongs to the data
                // at the same position.
                Json body{
                    {"type", {"World", "Staff"}},
                    {"data", {R"({"round":)" + std::to_string(round) + "}", R"({"owner":)" + std::to_string(i) + "}"}}};
                auto posted = own->Post("/api/v1/game/data/multiple/update", Bearer(players[i].token), body.dump(),
                                        "application/json");
                codes[i * 5 + round] = posted ? Json::parse(posted->body, nullptr, false).value("code", -1) : -1;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < Players; ++i) {
        SCOPED_TRACE(i);
        for (int round = 0; round < 5; ++round) {
            EXPECT_EQ(codes[i * 5 + round], i == 0 ? 4 : 1) << "round " << round;
        }
        if (i == 0) {
            // The player's rows never came into being, so the result is no document at all. This
            // also means that every round is an insert again and meets the trigger.
            EXPECT_EQ(server->Storage().StoredDocument(players[i].id, "World"), std::nullopt);
            EXPECT_EQ(server->Storage().StoredDocument(players[i].id, "Staff"), std::nullopt) << "rolled back whole";
        } else {
            // Each thread waits for an answer before it sends the next round, so the last of
            // rounds 0 to 4 is what remains.
            EXPECT_EQ(server->Storage().StoredDocument(players[i].id, "World"), R"({"round":4})");
            EXPECT_EQ(server->Storage().StoredDocument(players[i].id, "Staff"),
                      R"({"owner":)" + std::to_string(i) + "}");
        }
    }
}

TEST_F(RobustnessTest, AReadInsideAReadSharesItsSnapshot) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"World", R"({"v":1})"}})["code"], 1);
    std::optional<std::string> outer;
    std::optional<std::string> inner;
    // The first fetch comes before the upload, so this read already holds the state with v 1.
    db->Read([&] {
        outer = server->Storage().StoredDocument(player.id, "World");
        // Committed by another thread while this read is open.
        std::thread([&] { ASSERT_EQ(Upload(player, {{"World", R"({"v":2})"}})["code"], 1); }).join();
        // The upload has been answered and its thread joined by now, so a nested read with a
        // snapshot of its own would return v 2.
        inner = db->Read([&] { return server->Storage().StoredDocument(player.id, "World"); });
    });
    EXPECT_EQ(outer, R"({"v":1})");
    EXPECT_EQ(inner, outer) << "the token check and the fetch of one request see one state";
    // Outside the read the new value appears, which proves that the upload really was stored.
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "World"), R"({"v":2})");
}

TEST_F(RobustnessTest, ConcurrentPlayersNeverSeeEachOthersDocuments) {
    constexpr int Players = 8;
    constexpr int Rounds = 10;
    std::vector<Player> players;
    for (int i = 0; i < Players; ++i) {
        players.push_back(SignUp("player-" + std::to_string(i), "Player" + std::to_string(i)));
    }
    std::vector<std::string> failures(Players);
    std::vector<std::thread> threads;
    for (int i = 0; i < Players; ++i) {
        threads.emplace_back([&, i] {
            auto own = OwnClient();
            for (int round = 0; round < Rounds && failures[i].empty(); ++round) {
                // Owner and round are part of the text, so both another player's document and an
                // outdated one of the player's own would be noticed.
                std::string document =
                    R"({"owner":)" + std::to_string(i) + R"(,"round":)" + std::to_string(round) + "}";
                Json body{{"type", {"World"}}, {"data", {document}}};
                auto posted = own->Post("/api/v1/game/data/multiple/update", Bearer(players[i].token), body.dump(),
                                        "application/json");
                auto fetched =
                    own->Get("/api/v1/game/data/multiple/fetch", {{"categories", "World"}}, Bearer(players[i].token));
                // The whole answer is compared as text. The revision grows by one with each
                // upload: round 0 gives 1 and round 9 gives 10.
                if (!posted || !fetched ||
                    fetched->body != R"({"code":1,"message":"success","data":[{"World":)" + document +
                                         R"(}],"revisions":{"World":)" + std::to_string(round + 1) + "}}") {
                    // Keeps the first wrong answer, since the loop ends once this is set. It is
                    // reported after the join.
                    failures[i] = fetched ? fetched->body : "no answer";
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < Players; ++i) {
        EXPECT_EQ(failures[i], "") << "player " << i;
    }
}

TEST_F(RobustnessTest, UnknownPathsAndMethodsAnswerInTheGamesFormat) {
    Player player = SignUp("player-1", "Rose");
    EXPECT_EQ(Get("/game/nothing", {}, player.token)["code"], 5);
    // A known path asked for with the wrong method gets the same code as an unknown path.
    EXPECT_EQ(Parse(client->Get("/api/v1/auth/login"))["code"], 5);
    EXPECT_EQ(Parse(client->Get("/auth/timestamp", Bearer(player.token)))["code"], 5) << "paths live under the root";
}

TEST(ServerConfigTest, SettingsFileAndContent) {
    PetalServer::ServerConfig config;
    std::string error;
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/petaltown-config-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string settings = std::string(pattern) + "/server.json";
    // The unnamed stream is closed at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(settings) << R"({"initialInfo":{"coupon":{"playstore":["1.0.2"],"onestore":[],"appstore":[]}},)"
                               R"("visitingGifts":[{"code":101,"id":2,"amount":5}],"nicknameMaxLength":12})";
    EXPECT_TRUE(config.LoadSettings(settings, error)) << error;
    EXPECT_EQ(config.initialInfo["coupon"]["playstore"][0], "1.0.2");
    EXPECT_EQ(config.visitingGift, (std::vector<PetalServer::MailItem>{{101, 2, 5}}));
    EXPECT_EQ(config.nicknameMaxLength, 12);
    // Opening the file again empties it first, so only the bad value is left in it.
    std::ofstream(settings) << R"({"nicknameMinLength":"two"})";
    EXPECT_FALSE(config.LoadSettings(settings, error));
    EXPECT_FALSE(config.LoadContent(std::string(pattern) + "/missing", error));
    std::filesystem::remove_all(pattern);
}

} // namespace
