/*
 * Checks that documents and sessions remembered between requests give way to newer writes. The
 * first test alternates one update with two fetches along three paths, the second lets a write
 * commit inside an open database read, and the third races reader threads against a writer. Each
 * upload carries a number that rises by one, so comparing the number fetched with the last one
 * acknowledged shows whether an answer is stale.
 */
#include "ServerTestFixture.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;
using PetalServer::ServerResult;

// Fetched documents and checked sessions are kept in memory; none of these may answer a state older than the last
// write acknowledged before the request.
class KeptReadsTest : public ServerTest {};

TEST_F(KeptReadsTest, AFetchAfterAnAcknowledgedUpdateAnswersTheNewDocumentOnEveryPath) {
    Player owner = SignUp("player-1", "Rose");
    Player visitor = SignUp("player-2", "Lily");
    MakeFriends(owner, visitor);
    // The paths wrap the document differently, so each case brings its own way to dig it out. A
    // multiple fetch answers a list in the order asked: "User,World" puts World at index 1, a lone
    // "World" at index 0. The single category answers the document itself as data.
    struct Case {
        const char* name;
        std::function<Json()> fetch;
        std::function<Json(const Json&)> world;
    };
    std::vector<Case> cases = {
        {"own fetch",
         [&] {
             return Get("/game/data/multiple/fetch", {{"categories", "User,World"}}, owner.token);
         },
         [](const Json& answer) { return answer["data"][1]["World"]; }},
        {"single category", [&] { return Get("/game/data/World/info", {}, owner.token); },
         [](const Json& answer) { return answer["data"]; }},
        {"friend's visit",
         [&] {
             return Get("/game/data/multiple/fetch", {{"categories", "World"}, {"uuid", owner.id}}, visitor.token);
         },
         [](const Json& answer) { return answer["data"][0]["World"]; }},
    };
    // Counts on across the cases, because they all update the same owner's document and its
    // revision goes up with each upload. The first update of the third case is round 7, and
    // revision 7 is expected.
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int update = 0; update < 3; ++update) {
            ++round;
            std::string world = R"({"round":)" + std::to_string(round) + "}";
            ASSERT_EQ(Upload(owner, {{"World", world}})["code"], 1);
            // The first fetch reads and keeps the document, the second is answered from what was kept.
            for (int fetch = 0; fetch < 2; ++fetch) {
                Json answer = c.fetch();
                ASSERT_EQ(answer["code"], 1) << answer.dump();
                EXPECT_EQ(c.world(answer), Json::parse(world)) << "fetch " << fetch;
                EXPECT_EQ(answer["revisions"]["World"], round);
            }
        }
    }
}

TEST_F(KeptReadsTest, AReadWhoseSnapshotPrecedesACommitKeepsNothingOfIt) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"World", R"({"v":1})"}})["code"], 1);
    // A copy, so the first session can still be tried after the second login, whatever that does
    // to the player.
    const std::string firstToken = player.token;
    db->Read([&] {
        // The read's snapshot is taken here, before the update and the second login below.
        ASSERT_EQ(server->Storage().StoredDocument(player.id, "World"), R"({"v":1})");
        // Another thread, so that both writes commit outside the read that this thread holds open.
        // The join makes sure they are done before the old snapshot is read again.
        std::thread([&] {
            ASSERT_EQ(Upload(player, {{"World", R"({"v":2})"}})["code"], 1);
            ASSERT_FALSE(Login(player).empty());
        }).join();
        // Read again from the same snapshot: still the old state...
        EXPECT_EQ(server->Storage().FetchOne(player.id, "World").rawData, R"({"v":1})");
        // The first token still passes here although a later login has replaced it, since the
        // snapshot predates that login.
        EXPECT_EQ(server->Accounts().Authenticate(firstToken).code, ServerResult::SUCCESS);
    });
    // ...which must not be answered once the read is over.
    EXPECT_EQ(server->Storage().FetchOne(player.id, "World").rawData, R"({"v":2})");
    EXPECT_EQ(server->Accounts().Authenticate(firstToken).code, ServerResult::DUPLICATED_SESSION);
    EXPECT_EQ(Get("/game/data/World/info", {}, firstToken)["code"], 12);
}

TEST_F(KeptReadsTest, ConcurrentFetchesNeverAnswerLessThanTheLastAcknowledgedUpdateNorHalfOfOne) {
    constexpr int Rounds = 40;
    constexpr int Readers = 4;
    Player player = SignUp("player-1", "Rose");
    std::atomic<int> acknowledged{0};
    // One slot per reader, written by that reader alone and read after the join, so no lock is
    // needed.
    std::vector<std::string> failures(Readers);
    std::vector<std::thread> readers;
    for (int r = 0; r < Readers; ++r) {
        readers.emplace_back([&, r] {
            auto own = OwnClient();
            int last = 0;
            while (failures[r].empty()) {
                // Loaded before the request is sent. Loaded afterwards, it could name a round
                // acknowledged while the fetch was under way, and a correct answer would look
                // stale.
                const int before = acknowledged.load();
                auto fetched =
                    own->Get("/api/v1/game/data/multiple/fetch", {{"categories", "World,Staff"}}, Bearer(player.token));
                // With exceptions turned off, a malformed body becomes a value that is not an
                // object and is reported below, where a throw would end the whole process.
                Json answer = fetched ? Json::parse(fetched->body, nullptr, false) : Json();
                if (!answer.is_object() || answer.value("code", 0) != 1) {
                    failures[r] = fetched ? fetched->body : "no answer";
                    break;
                }
                const int world = answer["data"][0]["World"].value("round", 0);
                const int staff = answer["data"][1]["Staff"].value("round", 0);
                // With 5 acknowledged and 6 seen before, an answer of 6 and 6 passes. 5 and 5 goes
                // back in time, and 7 and 6 shows half of an update.
                if (world < before || world < last || world != staff) {
                    failures[r] = "acknowledged " + std::to_string(before) + ", seen before " + std::to_string(last) +
                                  ", answered " + fetched->body;
                }
                last = world;
                // Tests the number loaded before the fetch, not the one answered, so each reader
                // that meets no failure makes one full check after the last acknowledgement.
                if (before == Rounds) {
                    break;
                }
            }
        });
    }
    auto writer = OwnClient();
    for (int round = 1; round <= Rounds; ++round) {
        const std::string document = R"({"round":)" + std::to_string(round) + "}";
        // Both categories get the same document in one request, which is what lets readers spot a
        // half-applied update by comparing them.
        Json body{{"type", {"World", "Staff"}}, {"data", {document, document}}};
        auto posted =
            writer->Post("/api/v1/game/data/multiple/update", Bearer(player.token), body.dump(), "application/json");
        const bool stored = posted && Json::parse(posted->body, nullptr, false).value("code", 0) == 1;
        EXPECT_TRUE(stored) << "round " << round;
        // A failed update ends the run: the readers stop once they see the last round acknowledged.
        acknowledged = stored ? round : Rounds;
        if (!stored) {
            break;
        }
    }
    for (auto& reader : readers) {
        reader.join();
    }
    for (int r = 0; r < Readers; ++r) {
        EXPECT_EQ(failures[r], "") << "reader " << r;
    }
}

} // namespace
