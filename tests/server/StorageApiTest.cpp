#include "ServerTestFixture.h"

#include "server/StorageService.h"

namespace {

using Json = nlohmann::json;
using PetalServer::StorageService;

class StorageApiTest : public ServerTest {
protected:
    static std::string AllCategories() {
        std::string joined;
        for (const auto& name : StorageService::Categories()) {
            joined += (joined.empty() ? "" : ",") + name;
        }
        return joined;
    }
};

TEST_F(StorageApiTest, AFetchAnswersOneElementPerCategoryAndAnEmptyObjectForOnesNeverStored) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"Currency", R"({"coin":5000000000})"}})["code"], 1);
    Json answer = Get("/game/data/multiple/fetch", {{"categories", "Social,Currency,Animal"}}, player.token);
    EXPECT_EQ(answer["data"], Json::parse(R"([{"Social":{}},{"Currency":{"coin":5000000000}},{"Animal":{}}])"));

    Json all = Get("/game/data/multiple/fetch", {{"categories", AllCategories()}}, player.token);
    ASSERT_EQ(all["data"].size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        const auto& name = StorageService::Categories()[i];
        EXPECT_TRUE(all["data"][i].contains(name)) << name;
    }
}

TEST_F(StorageApiTest, AMalformedUpdateIsRefusedWithNothingStored) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"User", R"({"exp":1})"}, {"World", R"({"v":1})"}})["code"], 1);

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
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Post("/game/data/multiple/update", body, player.token)["code"], 5);
    }
    // A body past the limit is refused from its announced length and never read: a client that sends it anyway
    // may see the refusal or only the closed connection.
    std::string tooLarge = R"({"type":["User"],"data":[")" + std::string(config.maxBodyBytes, 'x') + R"("]})";
    auto refused =
        client->Post("/api/v1/game/data/multiple/update", Bearer(player.token), tooLarge, "application/json");
    EXPECT_TRUE(!refused || Json::parse(refused->body, nullptr, false).value("code", 0) == 5);
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), R"({"exp":1})");
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "World"), R"({"v":1})");
}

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
        documents.emplace_back(name, R"({"name":")" + name + R"(","big":9223372036854775807})");
    }
    ASSERT_EQ(Upload(player, documents)["code"], 1);
    std::string before = GetRaw("/game/data/multiple/fetch", {{"categories", AllCategories()}}, player.token);

    RestartServer();

    EXPECT_EQ(GetRaw("/game/data/multiple/fetch", {{"categories", AllCategories()}}, player.token), before);
    player.token = Login(player);
    EXPECT_EQ(GetRaw("/game/data/multiple/fetch", {{"categories", AllCategories()}}, player.token), before);
}

TEST_F(StorageApiTest, TheSingleCategoryPathsStoreAndAnswerOneDocument) {
    Player player = SignUp("player-1", "Rose");
    EXPECT_EQ(GetRaw("/game/data/Store/info", {}, player.token), R"({"code":1,"message":"success","data":{}})");
    auto posted =
        client->Post("/api/v1/game/data/Store/info", Bearer(player.token), R"({"bought":[1,2]})", "application/json");
    EXPECT_EQ(Parse(posted)["code"], 1);
    EXPECT_EQ(GetRaw("/game/data/Store/info", {}, player.token),
              R"({"code":1,"message":"success","data":{"bought":[1,2]}})");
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
    httplib::Params visit = {{"categories", "User,World,Facility,Staff"}, {"uuid", host.id}};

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

    ASSERT_EQ(Post("/game/friend/unfriend", Json{{"otherUUID", host.id}}, guest.token)["code"], 1);
    EXPECT_EQ(Get("/game/data/multiple/fetch", visit, guest.token)["code"], 6);
}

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
    EXPECT_TRUE(friends["data"][0]["exp"].is_number_float());
}

} // namespace
