/*
 * Checks how the server keeps each account's documents, one JSON object per category with a
 * revision number, and who may read or replace them. A typical test signs up a player, stores a
 * known state, sends requests that must be accepted or refused, and then compares the answer's
 * code and what the storage holds. The code carries the outcome: 1 is success, 5 a malformed
 * request, 6 documents the asker may not see, 12 a replaced session, 13 a stale revision and 14 an
 * account over its size limit. Conflicts depend on the device that wrote last, so several tests
 * switch between logins of one player.
 */
#include "AddressSanitized.h"
#include "RawClient.h"
#include "ServerTestFixture.h"

#include "server/StorageService.h"

#include <malloc.h>
#include <sqlite3.h>

namespace {

using Json = nlohmann::json;
using PetalServer::StorageService;

class StorageApiTest : public ServerTest {
protected:
    // A login of the same player from another phone: that phone's session is the live one.
    std::string LoginFrom(const Player& player, const std::string& deviceId) {
        // LoginBody names device-1, as sign-up does, so passing "device-1" here means a return to
        // the first phone. The caller has to put the returned token into its Player.
        Json body = LoginBody(player);
        body["deviceId"] = deviceId;
        Json answer = Post("/auth/login", body);
        EXPECT_EQ(answer["code"], 1) << answer.dump();
        return answer.value("/data/accessToken"_json_pointer, std::string());
    }

    // The comma goes before each name but the first, because a list with a trailing comma is
    // refused.
    static std::string AllCategories() {
        std::string joined;
        for (const auto& name : StorageService::Categories()) {
            joined += (joined.empty() ? "" : ",") + name;
        }
        return joined;
    }
};

// The answer is an array in the order asked for, and each element has its category as the key. A
// category without a document is still present, as {}.
TEST_F(StorageApiTest, AFetchAnswersOneElementPerCategoryAndAnEmptyObjectForOnesNeverStored) {
    Player player = SignUp("player-1", "Rose");
    // 5000000000 does not fit in 32 bits, so a number narrowed on its way in or out would show up
    // here.
    ASSERT_EQ(Upload(player, {{"Currency", R"({"coin":5000000000})"}})["code"], 1);
    Json answer = Get("/game/data/multiple/fetch", {{"categories", "Social,Currency,Animal"}}, player.token);
    EXPECT_EQ(answer["data"], Json::parse(R"([{"Social":{}},{"Currency":{"coin":5000000000}},{"Animal":{}}])"));

    Json all = Get("/game/data/multiple/fetch", {{"categories", AllCategories()}}, player.token);
    // Asserted and not just expected, because the loop below indexes all 14 elements.
    ASSERT_EQ(all["data"].size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        const auto& name = StorageService::Categories()[i];
        EXPECT_TRUE(all["data"][i].contains(name)) << name;
    }
}

// An update is all or nothing. Several cases start with a valid new User document and go wrong in
// a later entry, so a server that stored entry by entry would leave {"exp":2} behind.
TEST_F(StorageApiTest, AMalformedUpdateIsRefusedWithNothingStored) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"User", R"({"exp":1})"}, {"World", R"({"v":1})"}})["code"], 1);

    // In "category by number", 13 would be a valid index into the 14 categories, but a category is
    // accepted by name only. In "category twice", each entry is fine alone and only the repetition
    // is refused.
    std::vector<std::pair<const char*, std::string>> cases = {
        {"lengths differ", R"({"type":["User","World"],"data":["{\"exp\":2}"]})"},
        {"unknown category", R"({"type":["User","Bank"],"data":["{\"exp\":2}","{}"]})"},
        {"category by number", R"({"type":["User",13],"data":["{\"exp\":2}","{}"]})"},
        {"document not a text", R"({"type":["User","World"],"data":["{\"exp\":2}",{"v":2}]})"},
        {"document not JSON", R"({"type":["User","World"],"data":["{\"exp\":2}","{\"v\":"]})"},
        {"document not an object", R"({"type":["User","World"],"data":["{\"exp\":2}","[1]"]})"},
        {"category twice", R"({"type":["User","World","User"],"data":["{\"exp\":2}","{}","{}"]})"},
        {"no type", R"({"data":["{\"exp\":2}"]})"},
        {"body not JSON", R"({"type":["User"],)"},
        {"revisions not an object", R"({"type":["User"],"data":["{}"],"revisions":[1]})"},
        {"revision of a category not sent", R"({"type":["User"],"data":["{}"],"revisions":{"World":1}})"},
        {"revision negative", R"({"type":["User"],"data":["{}"],"revisions":{"User":-1}})"},
        {"revision a fraction", R"({"type":["User"],"data":["{}"],"revisions":{"User":1.5}})"},
        {"revision a text", R"({"type":["User"],"data":["{}"],"revisions":{"User":"1"}})"},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Post("/game/data/multiple/update", body, player.token)["code"], 5);
    }
    // A body past the limit is refused from its announced length and never read: a client that sends it anyway
    // may see the refusal or only the closed connection.
    std::string tooLarge = R"({"type":["User"],"data":[")" + std::string(config.maxBodyBytes, 'x') + R"("]})";
    // The padding alone is maxBodyBytes long, so the whole body is over the limit. The client is
    // used directly because Parse would turn a missing answer into code -1, while here a missing
    // answer is as right as code 5.
    auto refused =
        client->Post("/api/v1/game/data/multiple/update", Bearer(player.token), tooLarge, "application/json");
    EXPECT_TRUE(!refused || Json::parse(refused->body, nullptr, false).value("code", 0) == 5);
    // Read from the storage itself, not through a fetch: after all the refusals, the documents of
    // the first upload still stand.
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), R"({"exp":1})");
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "World"), R"({"v":1})");
}

// Each category counts its own accepted writes, starting from 0. Currency goes 0, 1, 2 in this
// test while User stays at 1, since the second update does not name it.
TEST_F(StorageApiTest, EveryAcceptedUpdateRaisesTheRevisionsItNamesAndEveryFetchAnswersThem) {
    Player player = SignUp("player-1", "Rose");
    Json fresh = Get("/game/data/multiple/fetch", {{"categories", "User,Currency"}}, player.token);
    EXPECT_EQ(fresh["revisions"], Json::parse(R"({"User":0,"Currency":0})"));

    // Naming a revision makes the write conditional on it; 0 is the one to name for a category
    // that was never stored.
    Json first = Post("/game/data/multiple/update",
                      std::string(R"({"type":["User","Currency"],"data":["{\"exp\":1}","{\"coin\":1}"],)"
                                  R"("revisions":{"User":0,"Currency":0}})"),
                      player.token);
    ASSERT_EQ(first["code"], 1) << first.dump();
    EXPECT_EQ(first["revisions"], Json::parse(R"({"User":1,"Currency":1})"));
    // Without revisions the update is stored whatever the revision (tools and older clients).
    Json second = Upload(player, {{"Currency", R"({"coin":2})"}});
    EXPECT_EQ(second["revisions"], Json::parse(R"({"Currency":2})"));

    Json fetched = Get("/game/data/multiple/fetch", {{"categories", "Currency,User,World"}}, player.token);
    EXPECT_EQ(fetched["data"], Json::parse(R"([{"Currency":{"coin":2}},{"User":{"exp":1}},{"World":{}}])"));
    // Unlike data, the revisions are one object keyed by category, so their order does not matter.
    // World is listed with 0 although it has no document.
    EXPECT_EQ(fetched["revisions"], Json::parse(R"({"Currency":2,"User":1,"World":0})"));
    EXPECT_EQ(server->Storage().StoredRevision(player.id, "Currency"), 2);

    Player other = SignUp("player-2", "Lily");
    EXPECT_EQ(Get("/game/data/multiple/fetch", {{"categories", "Currency"}}, other.token)["revisions"],
              Json::parse(R"({"Currency":0})"))
        << "revisions are per account";
}

// Two things decide a conflict: whether the named revision is the stored one, and which device
// wrote last. The setup leaves User at 1, written by device-1, and Currency at 2, written by
// device-2.
TEST_F(StorageApiTest, AnUpdateNamingARevisionAnotherDeviceReplacedIsRefusedWholeAndStoresNothing) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"User", R"({"exp":1})"}, {"Currency", R"({"coin":1})"}})["code"], 1);
    // Another phone of the same player writes the currency.
    player.token = LoginFrom(player, "device-2");
    ASSERT_EQ(Upload(player, {{"Currency", R"({"coin":2})"}})["code"], 1);
    // The first phone's session is live again, but the last writer of Currency is still device-2,
    // and that is what makes the cases below conflicts.
    player.token = LoginFrom(player, "device-1");

    // stale is what the refusal must list: the conflicting categories alone, with their stored
    // revisions. User is named correctly as 1 in each case, so it never appears there.
    struct Case {
        const char* name;
        std::string revisions;
        Json stale;
    };
    // Currency stands at 2, so 1, 0 and 3 are all refused: the named revision must be equal, and a
    // higher one is no better than a lower one.
    std::vector<Case> cases = {
        {"one behind", R"({"User":1,"Currency":1})", Json::parse(R"({"Currency":2})")},
        {"never seen", R"({"User":1,"Currency":0})", Json::parse(R"({"Currency":2})")},
        {"ahead", R"({"User":1,"Currency":3})", Json::parse(R"({"Currency":2})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json answer = Post("/game/data/multiple/update",
                           R"({"type":["User","Currency"],"data":["{\"exp\":9}","{\"coin\":9}"],"revisions":)" +
                               c.revisions + "}",
                           player.token);
        EXPECT_EQ(answer["code"], 13);
        EXPECT_EQ(answer["revisions"], c.stale);
        EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), R"({"exp":1})") << "nothing is stored";
        EXPECT_EQ(server->Storage().StoredDocument(player.id, "Currency"), R"({"coin":2})");
        EXPECT_EQ(server->Storage().StoredRevision(player.id, "User"), 1);
        EXPECT_EQ(server->Storage().StoredRevision(player.id, "Currency"), 2);
    }

    // A revision moved on by this same device alone (its answers were lost) is no conflict.
    Json own = Post("/game/data/multiple/update",
                    std::string(R"({"type":["User","Currency"],"data":["{\"exp\":9}","{\"coin\":9}"],)"
                                R"("revisions":{"User":0,"Currency":2}})"),
                    player.token);
    // User is named as 0 while 1 is stored, which passes because device-1 itself wrote revision 1.
    // Currency was last written by device-2 and passes because 2 is the stored revision.
    EXPECT_EQ(own["code"], 1) << own.dump();
    // The new revisions count on from the stored ones and not from the named ones: User goes from
    // 1 to 2 although the request said 0, and Currency from 2 to 3.
    EXPECT_EQ(own["revisions"], Json::parse(R"({"User":2,"Currency":3})"));
    // Currency is at 3 by now and the request names 2, as a phone would that never got the
    // previous answer.
    Json again = Post("/game/data/multiple/update",
                      std::string(R"({"type":["Currency"],"data":["{}"],"revisions":{"Currency":2}})"), player.token);
    EXPECT_EQ(again["code"], 1) << "the last write was this device's own";
}

// Opening the older table has to bring it up to date in place. The kept document then counts as
// revision 0, the same as a category never stored, so a client that names 0 can replace it and
// gets 1.
TEST_F(StorageApiTest, ADatabaseMadeBeforeRevisionsKeepsItsDocumentsAtRevisionZero) {
    Player player = SignUp("player-1", "Rose");
    // Stopping closes the server's own database first, so the table is swapped while nothing else
    // uses the file.
    StopServer();
    {
        // The documents table as it was before it had revisions.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &raw), SQLITE_OK);
        const std::string sql = "DROP TABLE documents; CREATE TABLE documents (account_id TEXT NOT NULL, "
                                "category TEXT NOT NULL, body TEXT NOT NULL, updated_at INTEGER NOT NULL, "
                                "PRIMARY KEY (account_id, category)); INSERT INTO documents VALUES ('" +
                                player.id + "', 'User', '{\"exp\":3}', 0);";
        // Expected and not asserted, so that the connection is closed even when the statement
        // fails.
        EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    StartServer();
    player.token = Login(player);
    Json fetched = Get("/game/data/multiple/fetch", {{"categories", "User"}}, player.token);
    EXPECT_EQ(fetched["data"], Json::parse(R"([{"User":{"exp":3}}])"));
    EXPECT_EQ(fetched["revisions"], Json::parse(R"({"User":0})"));
    Json update = Post("/game/data/multiple/update",
                       std::string(R"({"type":["User"],"data":["{}"],"revisions":{"User":0}})"), player.token);
    EXPECT_EQ(update["revisions"], Json::parse(R"({"User":1})"));
}

// Names must match exactly between the commas: " World" with its leading space is no category, and
// neither is the empty name after a trailing comma. An empty uuid is a malformed request with code
// 5; it is taken neither for the asker's own id nor for an unknown player, who would give 6.
TEST_F(StorageApiTest, AMalformedFetchAnswersMissingParameter) {
    Player player = SignUp("player-1", "Rose");
    std::vector<std::pair<const char*, httplib::Params>> cases = {
        {"no categories", {}},
        {"empty categories", {{"categories", ""}}},
        {"unknown category", {{"categories", "User,Bank"}}},
        {"trailing comma", {{"categories", "User,"}}},
        {"spaces", {{"categories", "User, World"}}},
        {"empty friend id", {{"categories", "User"}, {"uuid", ""}}},
    };
    for (const auto& [name, params] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Get("/game/data/multiple/fetch", params, player.token)["code"], 5);
    }
}

TEST_F(StorageApiTest, ARestartOnTheSameDatabaseKeepsEveryDocument) {
    Player player = SignUp("player-1", "Rose");
    std::vector<std::pair<std::string, std::string>> documents;
    for (const auto& name : StorageService::Categories()) {
        // 9223372036854775807 is the largest signed 64-bit number. A double cannot hold it
        // exactly, so a document that went through floating point would come back changed.
        documents.emplace_back(name, R"({"name":")" + name + R"(","big":9223372036854775807})");
    }
    ASSERT_EQ(Upload(player, documents)["code"], 1);
    // Kept as raw text, because comparing parsed JSON would hide a change in the order of keys.
    std::string before = GetRaw("/game/data/multiple/fetch", {{"categories", AllCategories()}}, player.token);

    RestartServer();

    // Still uses the token from before the restart, so the session has to outlast the server as
    // well as the documents.
    EXPECT_EQ(GetRaw("/game/data/multiple/fetch", {{"categories", AllCategories()}}, player.token), before);
    player.token = Login(player);
    EXPECT_EQ(GetRaw("/game/data/multiple/fetch", {{"categories", AllCategories()}}, player.token), before);
}

// On these paths the body is the document itself, not a text inside an array, and the revision
// travels in the query. The answer's data is likewise the plain object. The raw comparisons also
// fix the order of the keys.
TEST_F(StorageApiTest, TheSingleCategoryPathsStoreAndAnswerOneDocument) {
    Player player = SignUp("player-1", "Rose");
    EXPECT_EQ(GetRaw("/game/data/Store/info", {}, player.token),
              R"({"code":1,"message":"success","data":{},"revisions":{"Store":0}})");
    // No revision in the query, so this write is unconditional; it takes Store from 0 to 1.
    auto posted =
        client->Post("/api/v1/game/data/Store/info", Bearer(player.token), R"({"bought":[1,2]})", "application/json");
    EXPECT_EQ(Parse(posted)["revisions"], Json::parse(R"({"Store":1})"));
    EXPECT_EQ(GetRaw("/game/data/Store/info", {}, player.token),
              R"({"code":1,"message":"success","data":{"bought":[1,2]},"revisions":{"Store":1}})");
    player.token = LoginFrom(player, "device-2");
    // device-1 wrote last, but the named revision 1 is the stored one, so device-2 may replace the
    // document and Store moves to 2.
    auto current = client->Post("/api/v1/game/data/Store/info?revision=1", Bearer(player.token), R"({"bought":[]})",
                                "application/json");
    EXPECT_EQ(Parse(current)["revisions"], Json::parse(R"({"Store":2})"));
    player.token = LoginFrom(player, "device-1");
    // Now device-1 still names 1 while device-2 has made it 2. The write is refused, the answer
    // tells the stored revision, and the empty list of device-2 stays.
    auto stale = client->Post("/api/v1/game/data/Store/info?revision=1", Bearer(player.token), R"({"bought":[3]})",
                              "application/json");
    EXPECT_EQ(Parse(stale)["code"], 13);
    EXPECT_EQ(Parse(stale)["revisions"], Json::parse(R"({"Store":2})"));
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "Store"), R"({"bought":[]})");
    auto malformed =
        client->Post("/api/v1/game/data/Store/info?revision=-1", Bearer(player.token), R"({})", "application/json");
    // A negative revision is a malformed request, code 5, and not a stale one, code 13.
    EXPECT_EQ(Parse(malformed)["code"], 5);
    EXPECT_EQ(Get("/game/data/Bank/info", {}, player.token)["code"], 5);
    EXPECT_EQ(
        Parse(client->Post("/api/v1/game/data/Store/info", Bearer(player.token), "[]", "application/json"))["code"], 5);
}

TEST_F(StorageApiTest, AFriendsDocumentsAreServedOnlyToAnAcceptedFriend) {
    Player host = SignUp("host", "Host");
    Player guest = SignUp("guest", "Guest");
    Player stranger = SignUp("stranger", "Stranger");
    ASSERT_EQ(Upload(host, {{"User", R"({"exp":77})"}, {"World", R"({"w":1})"}, {"Currency", R"({"coin":1})"}})["code"],
              1);
    // Four categories that a friend is served. Host has no Facility or Staff, so an accepted
    // friend sees {} for them, just as an owner would.
    httplib::Params visit = {{"categories", "User,World,Facility,Staff"}, {"uuid", host.id}};

    // Refused before any request exists, again while the request is pending, and served only once
    // host accepts.
    EXPECT_EQ(Get("/game/data/multiple/fetch", visit, guest.token)["code"], 6);
    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", host.id}}, guest.token)["code"], 1);
    EXPECT_EQ(Get("/game/data/multiple/fetch", visit, guest.token)["code"], 6) << "a request alone is no friendship";
    ASSERT_EQ(
        Post("/game/friend/request/response", Json{{"otherUUID", guest.id}, {"accept", true}}, host.token)["code"], 1);

    Json answer = Get("/game/data/multiple/fetch", visit, guest.token);
    ASSERT_EQ(answer["code"], 1);
    EXPECT_EQ(answer["data"], Json::parse(R"([{"User":{"exp":77}},{"World":{"w":1}},{"Facility":{}},{"Staff":{}}])"));

    struct Case {
        const char* name;
        const Player* asker;
        httplib::Params params;
        int code;
    };
    // An unknown player gives the same 6 as a player who is no friend, so the answer does not tell
    // whether an id exists. One category outside the visit refuses the whole request, even with
    // User beside it. Naming one's own id is no visit, so Currency is served.
    std::vector<Case> cases = {
        {"stranger", &stranger, visit, 6},
        {"unknown player", &guest, {{"categories", "User"}, {"uuid", "nobody"}}, 6},
        {"a category no visit needs", &guest, {{"categories", "User,Currency"}, {"uuid", host.id}}, 6},
        {"own id", &guest, {{"categories", "Currency"}, {"uuid", guest.id}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Get("/game/data/multiple/fetch", c.params, c.asker->token)["code"], c.code);
    }

    // Ending the friendship takes effect at the very next fetch, with guest's token unchanged.
    ASSERT_EQ(Post("/game/friend/unfriend", Json{{"otherUUID", host.id}}, guest.token)["code"], 1);
    EXPECT_EQ(Get("/game/data/multiple/fetch", visit, guest.token)["code"], 6);
}

// The nickname comes from the account and not from the document: "ignored" is stored, yet the
// friend sees "Host". The exp and userIcon values are taken from the User document.
TEST_F(StorageApiTest, TheStoredUserDocumentGivesTheProfileFriendsSee) {
    Player host = SignUp("host", "Host");
    Player guest = SignUp("guest", "Guest");
    MakeFriends(guest, host);
    ASSERT_EQ(
        Upload(host, {{"User", R"({"nickname":"ignored","userIcon":{"code":402,"id":7},"exp":5000000000})"}})["code"],
        1);

    Json friends = Get("/game/friend/list", {}, guest.token);
    ASSERT_EQ(friends["data"].size(), 1u);
    EXPECT_EQ(friends["data"][0],
              Json::parse(R"({"id":"host","nickname":"Host","exp":5000000000.0,"userIcon":{"code":402,"id":7}})"));
    // The JSON library finds 5000000000 and 5000000000.0 equal, so the comparison above would pass
    // for an integer too; the number's type needs a check of its own.
    EXPECT_TRUE(friends["data"][0]["exp"].is_number_float());
}

// A body that arrives after its session was replaced stores nothing: the token and the revision are checked where the
// write commits, not only when the header came.
TEST_F(StorageApiTest, ALateBodyOfAReplacedSessionStoresNothing) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Post("/game/data/Store/info", std::string(R"({"v":"first"})"), player.token)["code"], 1);
    struct Case {
        const char* name;
        std::string target;
        std::string body;
    };
    // The body for "multiple" is left empty because it has to contain the revision, which is known
    // only inside the loop.
    const std::vector<Case> cases = {
        {"single", "/game/data/Store/info?revision=", R"({"v":"late"})"},
        {"multiple", "/game/data/multiple/update", ""},
    };
    // device-1 is the phone of the sign-up. The number is raised before use, so the two rounds
    // sign in device-2 and device-3.
    int device = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The revision the slow phone last saw: 1 in the first round and 2 in the second, since
        // the newer document of round one raised it.
        const std::int64_t seen = server->Storage().StoredRevision(player.id, "Store");
        std::string target = c.target;
        std::string body = c.body;
        if (body.empty()) {
            // A braced list of one text becomes a JSON array, while a list of name and value pairs
            // becomes an object, so type and data come out as arrays and revisions as an object.
            body = Json{{"type", {"Store"}}, {"data", {R"({"v":"late"})"}}, {"revisions", {{"Store", seen}}}}.dump();
        } else {
            target += std::to_string(seen);
        }
        RawClient late(port);
        // The header is given the size of the whole body, but only five bytes follow, so the
        // request stays open while the other phone signs in.
        ASSERT_TRUE(late.Send(RawClient::PostHeader(target, body.size(), player.token, true) + body.substr(0, 5)));
        // Waiting for this interim answer fixes the order: the first token was accepted before the
        // next login replaced it.
        ASSERT_NE(late.ReadUntil("\r\n\r\n").find("100 Continue"), std::string::npos) << "the header was admitted";

        // Another phone signs in and stores its newer document while the first is still sending.
        player.token = LoginFrom(player, "device-" + std::to_string(++device));
        Json newer = Post("/game/data/Store/info?revision=" + std::to_string(seen), std::string(R"({"v":"newer"})"),
                          player.token);
        ASSERT_EQ(newer["code"], 1) << newer.dump();

        ASSERT_TRUE(late.Send(body.substr(5)));
        Json answer = late.ReadAnswer();
        // Both the session and the named revision are out of date by now; code 12 and not 13 shows
        // that the session decides.
        EXPECT_EQ(answer["code"], 12) << answer.dump();
        EXPECT_EQ(server->Storage().StoredDocument(player.id, "Store"), R"({"v":"newer"})");
        // One step up, from the newer document alone; the late body did not count.
        EXPECT_EQ(server->Storage().StoredRevision(player.id, "Store"), seen + 1);
    }
}

// The documents of one account are bounded as a whole, not only each: past the bound an update is refused whole.
TEST_F(StorageApiTest, AnAccountsDocumentsAreBoundedTogether) {
    // The new limit reaches the server through the restart, which builds it again from config. 64
    // KiB is room for exactly four documents of 16 KiB.
    config.maxAccountDocumentBytes = 64 * 1024;
    RestartServer();
    Player player = SignUp("player-1", "Rose");
    // The text around the padding takes 10 bytes, 8 before it and 2 after, so 16374 letters make
    // 16384 bytes.
    const std::string quarter = R"({"pad":")" + std::string(16 * 1024 - 10, 'x') + R"("})";
    ASSERT_EQ(quarter.size(), 16u * 1024);
    // Two documents through the multiple path and a third through the single one: both count
    // towards the same sum, now 49152 of 65536 bytes.
    ASSERT_EQ(Upload(player, {{"Animal", quarter}, {"World", quarter}})["code"], 1);
    ASSERT_EQ(Post("/game/data/Staff/info", quarter, player.token)["code"], 1);

    // 16 KiB more fits exactly; a byte more does not, whether sent alone or beside others.
    const std::string over = R"({"pad":")" + std::string(16 * 1024 - 9, 'x') + R"("})";
    // 49152 + 16385 = 65537, one byte over the limit.
    Json refused = Post("/game/data/Store/info", over, player.token);
    EXPECT_EQ(refused["code"], 14) << refused.dump();
    EXPECT_EQ(Upload(player, {{"User", R"({"exp":1})"}, {"Store", over}})["code"], 14);
    // The storage gives nullopt for a category never stored, where a fetch would show {}.
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "Store"), std::nullopt);
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), std::nullopt) << "all or nothing";

    // Replacing a document counts its new size, not both.
    EXPECT_EQ(Post("/game/data/Animal/info", over, player.token)["code"], 1);
    // Animal now holds 16385 bytes and the sum is 49153, so even a document of 16384 bytes would
    // end at 65537.
    EXPECT_EQ(Post("/game/data/Store/info", quarter, player.token)["code"], 14);
    // Shrinking Animal to 2 bytes frees its room at once: 2 + 32768 + 16385 = 49155, so the larger
    // document now fits as well.
    EXPECT_EQ(Post("/game/data/Animal/info", std::string("{}"), player.token)["code"], 1);
    EXPECT_EQ(Post("/game/data/Store/info", over, player.token)["code"], 1);
}

// What the kept documents are said to weigh is what they take of the heap: many small entries cannot outgrow the
// budget.
TEST_F(StorageApiTest, TheKeptDocumentsWeighWhatTheyTakeInMemory) {
    if (AddressSanitized)
        GTEST_SKIP() << "the heap mallinfo2 reports is not the sanitizer's";
    // The storage is called directly, so no buffers of HTTP requests mix into the heap figures.
    auto& storage = server->Storage();
    // Lets allocations that are made once, on first use, happen before the measurement starts.
    for (int i = 0; i < 500; ++i) {
        storage.FetchOne("warm-up-account-" + std::to_string(i), "Store");
    }
    const std::size_t countedBefore = storage.KeptBytes();
    // uordblks is the number of bytes in allocations still in use, so memory freed along the way
    // does not count.
    const std::size_t heapBefore = mallinfo2().uordblks;
    constexpr int Accounts = 20000;
    for (int i = 0; i < Accounts; ++i) {
        // These accounts have no documents, so an entry holds little text and its bookkeeping
        // weighs most. With at least 18 characters the id is past the 15 that libstdc++ keeps
        // inside a string, so a string holding it takes heap memory too.
        storage.FetchOne("a-player-of-many-" + std::to_string(i), "Store");
    }
    const double heap = static_cast<double>(mallinfo2().uordblks - heapBefore);
    const double counted = static_cast<double>(storage.KeptBytes() - countedBefore);
    // The count is an estimate with a margin: if an entry took 200 bytes of heap, anything above
    // 160 and below 400 would pass. The lower bound is the one that keeps the real memory near the
    // budget.
    EXPECT_GT(counted, 0.8 * heap) << "counted " << counted / Accounts << " bytes an entry, took " << heap / Accounts;
    EXPECT_LT(counted, 2.0 * heap) << "counted " << counted / Accounts << " bytes an entry, took " << heap / Accounts;
}

} // namespace
