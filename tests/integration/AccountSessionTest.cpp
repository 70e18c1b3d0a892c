/*
 * Runs a game client against a server and checks which token and credential may read or change an
 * account's documents. A test builds a Game, signs it up, changes its storages through the manager
 * and lets SaveAndSettle bring the change to the server. The outcome is then read from two sides:
 * from the client's own storages, and by raw requests that name their token and so do not depend
 * on the connector's session. Tests of refusals take a snapshot with ServerDocuments once the save
 * has settled and compare it at the end, so a request that is refused but still writes makes them
 * fail.
 */
#include "IntegrationFixture.h"

#include "vantor/Managed/Code.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/CurrencyCode.h"

#include <string>
#include <vector>

namespace {

using Managed::Code;
using Managed::CollectHow;
using Managed::CurrencyCode;

// Collected under Code::Currency, this row is expected to move the CurrencyCode::Coin amount,
// which the first test reads back on both devices.
constexpr int kCoinRow = 1;

class AccountSessionTest : public IntegrationTest {};

TEST_F(AccountSessionTest, SignUpThenLoginFromASecondDeviceSeesTheSameDocuments) {
    Game first = BuildGame();
    ASSERT_TRUE(SignUp(first, "Petal"));
    ASSERT_TRUE(first.manager->CollectManagedItem(Code::Currency, kCoinRow, 250, CollectHow::Test));
    ASSERT_TRUE(first.manager->CollectManagedItem(Code::Exp, 0, 42, CollectHow::Test));
    SaveAndSettle(first);
    // Uploads must be finished and accepted before the two sides are compared; with one still
    // pending, the server would rightly hold older text than the device.
    ASSERT_TRUE(first.Handler().PendingUploadTypes().IsClear());
    ASSERT_FALSE(first.Handler().IsDuplicated());

    // Taken as copies now, because ResetAll further down ends the first client and the second one
    // is compared with these texts.
    const std::map<std::string, std::string> uploaded = LocalDocuments(first);
    // What the server holds is what the device sent, byte for byte; a storage still at its start-up record (the
    // contents) is sent with its first change.
    const std::map<std::string, std::string> stored = ServerDocuments(first.token);
    // Parsing and dumping brings the local text to compact form, so {"a": 1} compares as {"a":1}.
    // A document the server does not list makes at() throw, which fails the test instead of
    // passing unnoticed.
    for (const auto& [name, text] : uploaded) {
        SCOPED_TRACE(name);
        if (stored.at(name) != "{}") {
            EXPECT_EQ(stored.at(name), Json::parse(text).dump());
        }
    }
    // The loop passes over documents stored as "{}", so it would also succeed if nothing had been
    // uploaded. These two must therefore hold real content.
    EXPECT_NE(stored.at("Currency"), "{}");
    EXPECT_NE(stored.at("User"), "{}");
    const std::string userId = first.login.UserId();
    const std::int64_t coins = first.storages->Currency().GetAmount(CurrencyCode::Coin);
    const std::string account(engine::PlayerPrefs::GetString(std::string(Services::PlatformLogin::PrefsKey)));

    // A second phone: nothing of the first but the platform account the player signs in with.
    engine::Runtime::ResetAll();
    // The order matters: the fresh store comes first, then the account is written into it, and
    // only then is the game built, since its login has to find the account at start. The UserId
    // check right after BuildGame depends on this.
    engine::PlayerPrefs::UseMemory();
    engine::PlayerPrefs::SetString(std::string(Services::PlatformLogin::PrefsKey), account);
    Game second = BuildGame();
    ASSERT_EQ(second.login.UserId(), userId);
    // Without this difference the equal amounts after Load would prove nothing, as the new device
    // could have started with the same number of coins.
    ASSERT_NE(second.storages->Currency().GetAmount(CurrencyCode::Coin), coins) << "the new device starts afresh";
    ASSERT_TRUE(LogIn(second, "device-B"));
    // Comparing with a filled optional rejects both an empty result and a load that ended with
    // false.
    ASSERT_EQ(Load(second), std::optional<bool>(true));

    EXPECT_EQ(second.storages->Currency().GetAmount(CurrencyCode::Coin), coins);
    EXPECT_EQ(second.storages->User().Nickname(), "Petal");
    const std::map<std::string, std::string> loaded = LocalDocuments(second);
    for (const auto& [name, text] : uploaded) {
        SCOPED_TRACE(name);
        // The device keeps its own preferences.
        if (name != "Preferences") {
            EXPECT_EQ(loaded.at(name), text);
        }
    }
}

TEST_F(AccountSessionTest, ASecondLoginTakesOverTheSessionAndTheFirstClientStopsUploading) {
    Game game = BuildGame();
    ASSERT_TRUE(SignUp(game, "Petal"));
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoinRow, 100, CollectHow::Test));
    SaveAndSettle(game);
    const std::string oldToken = game.token;
    // The state the server has confirmed, with the 100 coins in it. The 5 and the 7 collected
    // later must not show up in the server's copy.
    const std::string confirmedCurrency = Json::parse(game.storages->Currency().ToJson()).dump();

    // The login goes past the game's connector, so the client still holds the old token and can
    // learn of the takeover only from the answer to its next request.
    const std::string newToken = RawLogin(game.login.UserId(), game.login.Credential(), "device-B");
    ASSERT_FALSE(newToken.empty());
    ASSERT_NE(newToken, oldToken);

    // A counter rather than a flag, so that an event raised twice for one takeover is noticed.
    int raised = 0;
    DBHandler::OnDuplicatedUser.Subscribe([&raised] { ++raised; });
    // This save is the first to reach the server with the outdated token; its refusal is what
    // marks the handler as duplicated.
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoinRow, 5, CollectHow::Test));
    SaveAndSettle(game);
    EXPECT_TRUE(game.Handler().IsDuplicated());
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(game.connector->HasAccessToken()) << "the token taken over is forgotten";
    // The refused upload must not roll back the device: the 5 coins stay both in the storage and
    // in its saved text.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"), game.storages->Currency().ToJson())
        << "the local save stands";

    // Nothing more leaves the first device, and what the second device sees is what was confirmed before.
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoinRow, 7, CollectHow::Test));
    SaveAndSettle(game);
    EXPECT_TRUE(Logged("DBHandler::SaveDataToDB: 중복 로그인 발생으로 데이터 저장 하지 않음."));
    EXPECT_EQ(ServerDocuments(newToken).at("Currency"), confirmedCurrency);

    // The older token is answered 12 on every kind of request, and changes nothing.
    struct Case {
        const char* name;
        // A function, so that each request is sent inside the loop under its own trace and not
        // while the table is being built.
        std::function<Json()> send;
    };
    const std::vector<Case> cases{
        {"time", [&] { return RawGet("/auth/timestamp", {}, oldToken); }},
        {"fetch",
         [&] {
             return RawGet("/game/data/multiple/fetch", {{"categories", "Currency"}}, oldToken);
         }},
        {"upload",
         [&] {
             // The upload carries an empty currency list, so a server that wrote before checking
             // the session would lose the 100 coins, and the comparison after the loop would show
             // it.
             return RawPost("/game/data/multiple/update", R"({"type":["Currency"],"data":["{\"currencies\":[]}"]})",
                            oldToken);
         }},
        {"mailbox", [&] { return RawGet("/game/mailbox/list", {}, oldToken); }},
        {"nickname", [&] { return RawPost("/auth/change_nick", R"({"nickname":"Thief"})", oldToken); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.send()["code"], DuplicatedSession);
    }
    EXPECT_EQ(ServerDocuments(newToken).at("Currency"), confirmedCurrency);
    // Refusing the old token must not end the session that replaced it.
    EXPECT_EQ(RawGet("/auth/timestamp", {}, newToken)["code"], Success);
}

TEST_F(AccountSessionTest, NoTokenOrAWrongOneGets6AndChangesNothing) {
    Game game = BuildGame();
    // Bora is signed up first because a sign-up leaves its token on the connector; Petal's has to
    // be the last one for the save below to go to her account.
    Player other = SignUpPlayer(*game.connector, "Bora");
    ASSERT_TRUE(SignUp(game, "Petal"));
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoinRow, 100, CollectHow::Test));
    SaveAndSettle(game);
    const std::map<std::string, std::string> before = ServerDocuments(game.token);

    struct Case {
        const char* name;
        // Empty stands for a request without a token, which is a different case from sending a
        // wrong text.
        std::optional<std::string> token;
    };
    // The last case stays one digit away from the live token whatever that digit is: a final 0
    // becomes 1, and any other becomes 0. It shows that the whole token is compared and not just
    // its beginning.
    const std::vector<Case> cases{
        {"no token", std::nullopt},
        {"unknown token", std::string(64, 'a')},
        {"not a token", std::string("not-a-token")},
        {"a token with its last digit changed",
         game.token.substr(0, game.token.size() - 1) + (game.token.back() == '0' ? "1" : "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.token)
            game.connector->SetAccessToken(*c.token);
        else
            game.connector->ClearAccessToken();
        // The arguments here and in the calls below are usable ones, such as a known category and
        // Bora's real id, so the token is the only reason left for a refusal.
        EXPECT_EQ(
            CodeOf(Await(game.connector->SetMultipleStorageData({StorageType::Currency}, {R"({"currencies":[]})"}))),
            Unauthorized);
        EXPECT_EQ(CodeOf(Await(game.connector->GetMultipleStorageData({StorageType::Currency}))), Unauthorized);
        EXPECT_EQ(CodeOf(Await(game.connector->ChangeNickReq("Thief"))), Unauthorized);
        EXPECT_EQ(CodeOf(Await(game.connector->SendFriendRequest(other.id))), Unauthorized);
        EXPECT_EQ(CodeOf(Await(game.connector->GetMailBox())), Unauthorized);
        EXPECT_EQ(CodeOf(Await(game.connector->GetTimestampReq())), Unauthorized);
        EXPECT_EQ(CodeOf(Await(game.connector->GetFriendMultipleStorageData({StorageType::User}, other.id))),
                  Unauthorized);
    }

    // Read with the game's own token, since the connector still carries the wrong one from the
    // last case.
    EXPECT_EQ(ServerDocuments(game.token), before);
    // Only Bora can see requests addressed to her, so her token is needed to show that none of the
    // refused friend requests arrived.
    game.connector->SetAccessToken(other.token);
    EXPECT_EQ(CodeOf(Await(game.connector->GetFriendRequestList())), Success);
    auto requests = Await(game.connector->GetFriendRequestList());
    ASSERT_TRUE(requests);
    EXPECT_TRUE(requests->data.empty()) << requests->data.dump();
    auto search = Await(game.connector->SearchFriendList("Petal"));
    EXPECT_EQ(CodeOf(search), Success) << "the nickname was not changed";
    // 10 is the answer to a search for a nickname that no account bears.
    EXPECT_EQ(CodeOf(Await(game.connector->SearchFriendList("Thief"))), 10);
}

TEST_F(AccountSessionTest, LoginNeedsTheCredentialOfTheAccountsOwnSignUp) {
    Game game = BuildGame();
    ASSERT_TRUE(SignUp(game, "Petal"));
    const std::string id = game.login.UserId();
    const std::string credential = game.login.Credential();
    Services::PlatformLogin stranger;
    // Withdraw comes first so that Login does not take up an account stored earlier, and the new
    // credential is read before the second Withdraw gives it up.
    stranger.Withdraw();
    stranger.Login({});
    const std::string otherCredential = stranger.Credential();
    stranger.Withdraw();

    struct Case {
        const char* name;
        std::string id;
        std::string credential;
        int code;
    };
    // The three refusals are told apart: a wrong credential for a known id is Unauthorized, an
    // unknown id gets 3, and a credential cut to 16 characters is ParameterMissing even though its
    // id exists.
    const std::vector<Case> cases{
        {"another device's credential", id, otherCredential, Unauthorized},
        {"an id never signed up", otherCredential.substr(0, 36), otherCredential, 3},
        {"a credential too short to be one", id, credential.substr(0, 16), ParameterMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = Await(game.connector->LoginReq(c.id, "Test Phone", "device-X", "Linux", c.credential));
        EXPECT_EQ(CodeOf(answer), c.code);
        EXPECT_TRUE(game.connector->HasAccessToken()) << "a refused login keeps the session as it was";
    }
    // Signing the same id up again cannot replace its credential.
    auto again = Await(game.connector->SignUpReq(id, "Other", "Test Phone", "device-X", "Linux", otherCredential));
    EXPECT_EQ(CodeOf(again), Unauthorized);
    EXPECT_EQ(RawGet("/auth/timestamp", {}, game.token)["code"], Success) << "the live session is untouched";
    // The refused sign-up could still have overwritten the stored credential. So the other
    // credential must go on failing, and the account's own must still log in.
    auto wrong = Await(game.connector->LoginReq(id, "Test Phone", "device-X", "Linux", otherCredential));
    EXPECT_EQ(CodeOf(wrong), Unauthorized);
    EXPECT_TRUE(LogIn(game, "device-A"));

    // Neither the credential nor the token reaches the client's log.
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find(credential), std::string::npos) << line;
        EXPECT_EQ(line.find(game.token), std::string::npos) << line;
    }
}

TEST_F(AccountSessionTest, BadInputIsAnsweredWithCode5AndStoresNothing) {
    Game game = BuildGame();
    ASSERT_TRUE(SignUp(game, "Petal"));
    ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoinRow, 100, CollectHow::Test));
    SaveAndSettle(game);
    const std::map<std::string, std::string> before = ServerDocuments(game.token);
    const std::string token = game.token;

    struct Case {
        const char* name;
        std::string path;
        std::string body;
    };
    const std::string update = "/game/data/multiple/update";
    // Each body has one fault and is otherwise usable, so the case names what is refused. In the
    // case with one unknown category, a storable currency document comes before "Treasure": a
    // server that stored entries one by one would already have emptied the currencies before
    // refusing, and the final comparison would catch it.
    const std::vector<Case> posts{
        {"malformed JSON", update, R"({"type":["Currency"],"data":["{}"])"},
        {"not an object", update, R"([["Currency"],["{}"]])"},
        {"empty body", update, ""},
        {"wrong types", update, R"({"type":"Currency","data":"{}"})"},
        {"missing key", update, R"({"type":["Currency"]})"},
        {"lists of different lengths", update, R"({"type":["Currency","User"],"data":["{}"]})"},
        {"unknown category", update, R"({"type":["Treasure"],"data":["{}"]})"},
        {"one unknown category among good ones", update,
         R"({"type":["Currency","Treasure"],"data":["{\"currencies\":[]}","{}"]})"},
        {"a document that is no JSON", update, R"({"type":["Currency"],"data":["{broken"]})"},
        {"a document that is no text", update, R"({"type":["Currency"],"data":[{"currencies":[]}]})"},
        {"a category twice", update, R"({"type":["Currency","Currency"],"data":["{}","{}"]})"},
        {"friend request without the other", "/game/friend/request/send", "{}"},
        {"friend request with a number", "/game/friend/request/send", R"({"otherUUID":5})"},
        {"answer without accept", "/game/friend/request/response", R"({"otherUUID":"x"})"},
        {"mail read with a text type", "/game/mailbox/read", R"({"type":"3","mailId":"x"})"},
        {"mail send without items", "/game/mailbox/send", R"({"type":3,"message":"hi","recipient":"x"})"},
        {"report with a text amount", "/game/flow/collect", R"({"collectHow":1,"currencyType":1,"delta":"5"})"},
        {"report with a fractional amount", "/game/flow/consume", R"({"consumeWhere":1,"currencyType":1,"delta":1.5})"},
        {"nickname change with a number", "/auth/change_nick", R"({"nickname":7})"},
        {"sign-up without a credential", "/auth/signup",
         R"({"uuid":"u-1","nickname":"Newbie","deviceType":"p","deviceId":"d","osType":"o"})"},
    };
    for (const Case& c : posts) {
        SCOPED_TRACE(c.name);
        // The token is valid in every case, so the refusal comes from the body and not from the
        // session.
        Json answer = RawPost(c.path, c.body, token);
        EXPECT_EQ(answer["code"], ParameterMissing) << answer.dump().substr(0, 300);
        // The default is an empty text, so an answer without any message fails just like one with
        // a blank message.
        EXPECT_FALSE(answer.value("message", std::string()).empty());
    }
    // A body past the limit is refused from its announced length and never read: a client that sends it anyway may
    // see the refusal or only the closed connection, and nothing is stored.
    auto oversized = RawClient()->Post(
        "/api/v1" + update, Bearer(token),
        R"({"type":["Currency"],"data":[")" + std::string(9 * 1024 * 1024, 'x') + R"("]})", "application/json");
    // The result is tested first because there is no body to read when the connection closed
    // before an answer came.
    EXPECT_TRUE(!oversized || Json::parse(oversized->body, nullptr, false).value("code", 0) == ParameterMissing);
    // "Currency,,User" holds three names with an empty one in the middle; the whole request is
    // refused instead of the gap being skipped.
    const std::vector<std::pair<const char*, httplib::Params>> fetches{
        {"unknown category", {{"categories", "Treasure"}}},
        {"an empty name among good ones", {{"categories", "Currency,,User"}}},
        {"no categories", {}},
    };
    for (const auto& [name, params] : fetches) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RawGet("/game/data/multiple/fetch", params, token)["code"], ParameterMissing);
    }

    // The same refusals reach the client as answers, not as lost requests.
    EXPECT_EQ(CodeOf(Await(game.connector->GetMultipleStorageData({static_cast<StorageType>(99)}))), ParameterMissing);
    EXPECT_EQ(CodeOf(Await(game.connector->SetMultipleStorageData({StorageType::Currency}, {"not json"}))),
              ParameterMissing);
    // Being valid JSON is not enough: a document that is an array is refused like text that cannot
    // be parsed.
    EXPECT_EQ(CodeOf(Await(game.connector->SetStorageData(StorageType::Currency, "[1,2]"))), ParameterMissing);

    EXPECT_EQ(ServerDocuments(token), before);
    EXPECT_EQ(RawGet("/game/friend/search", {{"nickname", "Newbie"}}, token)["code"], 10) << "no account was made";
    EXPECT_EQ(RawGet("/auth/timestamp", {}, token)["code"], Success) << "the server serves on";
}

} // namespace
