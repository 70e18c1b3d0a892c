#include "ServerTestFixture.h"

#include <limits>

namespace {

using Json = nlohmann::json;

class AccountApiTest : public ServerTest {};

TEST_F(AccountApiTest, SignUpThenLoginFromASecondDeviceSeesTheSameDocuments) {
    Player first = SignUp("player-1", "Rose");
    const std::string user = R"({"nickname":"Rose","userIcon":{"code":601,"id":601001},"exp":42})";
    const std::string world = R"({ "areas" : [1, 2],  "ratio": 1.50 })";
    ASSERT_EQ(Upload(first, {{"User", user}, {"World", world}})["code"], 1);

    Player secondDevice = first;
    secondDevice.token = Login(first);
    ASSERT_FALSE(secondDevice.token.empty());
    EXPECT_NE(secondDevice.token, first.token);

    std::string body = GetRaw("/game/data/multiple/fetch", {{"categories", "User,World"}}, secondDevice.token);
    EXPECT_EQ(body, R"({"code":1,"message":"success","data":[{"User":)" + user + R"(},{"World":)" + world +
                        R"(}],"revisions":{"User":1,"World":1}})");
}

TEST_F(AccountApiTest, ASecondLoginMakesTheFirstTokenAnswerDuplicatedSession) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"User", R"({"exp":1})"}})["code"], 1);
    std::string oldToken = player.token;
    std::string newToken = Login(player);

    struct Case {
        const char* name;
        std::function<Json(const std::string&)> send;
    };
    std::vector<Case> cases = {
        {"fetch",
         [&](const std::string& t) {
             return Get("/game/data/multiple/fetch", {{"categories", "User"}}, t);
         }},
        {"update",
         [&](const std::string& t) {
             return Post("/game/data/multiple/update", Json{{"type", {"User"}}, {"data", {R"({"exp":2})"}}}, t);
         }},
        {"timestamp", [&](const std::string& t) { return Get("/auth/timestamp", {}, t); }},
        {"friend list", [&](const std::string& t) { return Get("/game/friend/list", {}, t); }},
        {"mailbox", [&](const std::string& t) { return Get("/game/mailbox/list", {}, t); }},
        {"language",
         [&](const std::string& t) {
             return Post("/game/data/preference", Json{{"langCode", "ko"}}, t);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.send(oldToken)["code"], 12);
        EXPECT_EQ(c.send(newToken)["code"], 1);
    }
    // The refused update left the document alone; the live token's update went through.
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), R"({"exp":2})");
}

TEST_F(AccountApiTest, AMissingOrUnknownTokenAnswersUnauthorizedAndChangesNothing) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"User", R"({"exp":1})"}})["code"], 1);

    std::vector<std::pair<const char*, httplib::Headers>> cases = {
        {"no header", {}},
        {"empty bearer", {{"Authorization", "Bearer "}}},
        {"other scheme", {{"Authorization", "Basic " + player.token}}},
        {"garbage", {{"Authorization", "Bearer not-a-token"}}},
        {"unknown token", {{"Authorization", "Bearer " + PetalServer::Crypto::RandomHex(32)}}},
        {"token in upper case",
         {{"Authorization", "Bearer " +
                                [&] {
                                    std::string upper = player.token;
                                    for (auto& c : upper) {
                                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                                    }
                                    return upper;
                                }()}}},
    };
    Json update{{"type", {"User"}}, {"data", {R"({"exp":999})"}}};
    for (const auto& [name, headers] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Parse(client->Post("/api/v1/game/data/multiple/update", headers, update.dump(),
                                     "application/json"))["code"],
                  6);
        EXPECT_EQ(Parse(client->Post("/api/v1/auth/change_nick", headers, R"({"nickname":"Tulip"})",
                                     "application/json"))["code"],
                  6);
        EXPECT_EQ(Parse(client->Get("/api/v1/game/mailbox/list", headers))["code"], 6);
    }
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), R"({"exp":1})");
    EXPECT_EQ(Get("/game/friend/search", {{"nickname", "Rose"}}, SignUp("player-2", "Lily").token)["code"], 1);
}

TEST_F(AccountApiTest, LoginAndSignUpRefuseBadCredentialsAndMalformedBodies) {
    Player player = SignUp("player-1", "Rose");
    Player wrongCredential = player;
    wrongCredential.credential = NewCredential();
    Player stranger{"player-9", "Nobody", NewCredential(), {}};

    Json shortCredential = LoginBody(player);
    shortCredential["credential"] = "short";
    Json numericId = LoginBody(player);
    numericId["uuid"] = 12;
    Json noCredential = LoginBody(player);
    noCredential.erase("credential");
    Json nullDevice = LoginBody(player);
    nullDevice["deviceId"] = nullptr;
    Json numericDevice = LoginBody(player);
    numericDevice["osType"] = 3;
    Json signUpAgain = SignUpBody(player);
    signUpAgain["credential"] = NewCredential();
    signUpAgain["nickname"] = "Other";

    struct Case {
        const char* name;
        std::string path;
        std::string body;
        int code;
    };
    std::vector<Case> cases = {
        {"credential mismatch", "/auth/login", LoginBody(wrongCredential).dump(), 6},
        {"unknown user", "/auth/login", LoginBody(stranger).dump(), 3},
        {"short credential", "/auth/login", shortCredential.dump(), 5},
        {"numeric id", "/auth/login", numericId.dump(), 5},
        {"no credential", "/auth/login", noCredential.dump(), 5},
        {"device text as number", "/auth/login", numericDevice.dump(), 5},
        {"not JSON", "/auth/login", "{\"uuid\":", 5},
        {"JSON array", "/auth/login", "[1,2]", 5},
        {"empty body", "/auth/signup", "", 5},
        {"sign-up of an existing id", "/auth/signup", signUpAgain.dump(), 6},
        {"null device text is fine", "/auth/login", nullDevice.dump(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Post(c.path, c.body)["code"], c.code);
    }
    // The refused second sign-up kept the first credential and nickname.
    EXPECT_FALSE(Login(player).empty());
    Player viewer = SignUp("player-9", "Nobody");
    EXPECT_EQ(Get("/game/friend/search", {{"nickname", "Rose"}}, viewer.token)["data"]["id"], "player-1");
}

TEST_F(AccountApiTest, NicknamesFollowTheGamesRulesOnSignUpChangeAndCheck) {
    Player taken = SignUp("player-0", "Taken");
    Player changer = SignUp("player-1", "Changer");
    struct Case {
        std::string nickname;
        int code;
    };
    std::vector<Case> cases = {
        {"ab", 1},      {"a", 8},     {"abcdefgh", 1}, {"abcdefghi", 8}, {"", 8},
        {"ab cd", 8},   {"ab!", 8},   {"한글", 1},     {"花子さん", 1},  {"a\xF0\x9F\x98\x80", 8},
        {"xadminx", 8}, {"AdMin", 1}, {"운영자님", 8}, {"Taken", 7},     {"taken", 1},
        {"ab\ncd", 8},
    };
    int next = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        // Each valid name is used once per request kind, so the three stay independent.
        Player fresh{"player-" + std::to_string(next++), c.nickname, NewCredential(), {}};
        Json signUp = Post("/auth/signup", SignUpBody(fresh).dump());
        if (signUp["code"] == 1) {
            // Free the name again for the other two kinds.
            ASSERT_EQ(Post("/auth/change_nick", Json{{"nickname", "Free" + std::to_string(next)}},
                           signUp["data"]["accessToken"])["code"],
                      1);
        }
        EXPECT_EQ(signUp["code"], c.code);
        EXPECT_EQ(Get("/auth/check", {{"nickname", c.nickname}})["code"], c.code);
        Json change = Post("/auth/change_nick", Json{{"nickname", c.nickname}}, changer.token);
        EXPECT_EQ(change["code"], c.code);
        if (change["code"] == 1) {
            ASSERT_EQ(Post("/auth/change_nick", Json{{"nickname", "Changer"}}, changer.token)["code"], 1);
        }
    }
    // Keeping one's own nickname is no clash.
    EXPECT_EQ(Post("/auth/change_nick", Json{{"nickname", "Changer"}}, changer.token)["code"], 1);
    EXPECT_EQ(Post("/auth/change_nick", Json{{"nickname", 5}}, changer.token)["code"], 5);
    EXPECT_EQ(Get("/game/friend/search", {{"nickname", "Taken"}}, changer.token)["data"]["id"], taken.id);
}

TEST_F(AccountApiTest, ReportsKeepSixtyFourBitAmountsAndRefuseMalformedOnes) {
    Player player = SignUp("player-1", "Rose");
    const std::int64_t big = 5000000000;
    ASSERT_EQ(
        Post("/game/flow/collect", Json{{"collectHow", 1}, {"currencyType", 1}, {"delta", big}}, player.token)["code"],
        1);
    ASSERT_EQ(
        Post("/game/flow/collect", Json{{"collectHow", 1}, {"currencyType", 1}, {"delta", big}}, player.token)["code"],
        1);
    ASSERT_EQ(
        Post("/game/flow/consume", Json{{"consumeWhere", 3}, {"currencyType", 1}, {"delta", 7}}, player.token)["code"],
        1);
    ASSERT_EQ(
        Post("/game/flow/collect", Json{{"collectHow", 1}, {"currencyType", 0}, {"delta", big}}, player.token)["code"],
        1);
    ASSERT_EQ(Post("/game/flow/collect",
                   Json{{"collectHow", 1}, {"currencyType", 2}, {"delta", std::numeric_limits<std::int64_t>::max()}},
                   player.token)["code"],
              1);
    ASSERT_EQ(
        Post("/game/flow/collect", Json{{"collectHow", 1}, {"currencyType", 2}, {"delta", big}}, player.token)["code"],
        1);

    std::vector<std::pair<const char*, std::string>> malformed = {
        {"text amount", R"({"collectHow":1,"currencyType":1,"delta":"5"})"},
        {"fraction", R"({"collectHow":1,"currencyType":1,"delta":1.5})"},
        {"negative gain", R"({"collectHow":1,"currencyType":1,"delta":-5})"},
        {"past 64 bits", R"({"collectHow":1,"currencyType":1,"delta":18446744073709551615})"},
        {"no reason", R"({"currencyType":1,"delta":5})"},
    };
    for (const auto& [name, body] : malformed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Post("/game/flow/collect", body, player.token)["code"], 5);
    }
    EXPECT_EQ(Post("/game/flow/consume", std::string(R"({"consumeWhere":1,"currencyType":0,"delta":5})"),
                   player.token)["code"],
              5);

    auto& accounts = server->Accounts();
    EXPECT_EQ(accounts.ReportedAmount(player.id, 1), 2 * big - 7);
    EXPECT_EQ(accounts.ReportedAmount(player.id, 0), big);
    EXPECT_EQ(accounts.ReportedAmount(player.id, 2), std::numeric_limits<std::int64_t>::max());
}

TEST_F(AccountApiTest, ServerTimeAndStartUpInformation) {
    Player player = SignUp("player-1", "Rose");
    nowMs = 1234567890123;
    EXPECT_EQ(GetRaw("/auth/timestamp", {}, player.token),
              R"({"code":1,"message":"success","data":{"timestamp":1234567890123}})");
    EXPECT_EQ(GetRaw("/game/data/info/init", {}, {}),
              R"({"code":1,"message":"success","data":{"coupon":{"playstore":[],"onestore":[],"appstore":[]}}})");
    EXPECT_EQ(Post("/game/data/preference", Json{{"langCode", "id-ID"}}, player.token)["code"], 1);
    EXPECT_EQ(Post("/game/data/preference", Json{{"langCode", nullptr}}, player.token)["code"], 5);
}

} // namespace
