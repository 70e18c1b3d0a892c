/*
 * Drives the server's account side over HTTP (sign-up, login, sessions, nicknames, currency
 * reports, withdrawal) and compares the code in the JSON answers. Many tests pair a refused
 * request with a look at what the server kept, either through later requests or straight from the
 * server object, to show that the refusal changed nothing. A Player value carries the id,
 * credential and token; a new login returns a token that the test has to pass on itself. Time is
 * the fixture's nowMs, moved forward by hand, and a changed config is followed by RestartServer so
 * that the server runs with it.
 */
#include "RawClient.h"
#include "ServerTestFixture.h"

#include <limits>

namespace {

using Json = nlohmann::json;

class AccountApiTest : public ServerTest {};

TEST_F(AccountApiTest, SignUpThenLoginFromASecondDeviceSeesTheSameDocuments) {
    Player first = SignUp("player-1", "Rose");
    const std::string user = R"({"nickname":"Rose","userIcon":{"code":601,"id":601001},"exp":42})";
    // The extra spaces and the 1.50 are there to be normalised: this document is expected back as
    // {"areas":[1,2],"ratio":1.5}, while `user` is already compact and must return byte for byte.
    const std::string world = R"({ "areas" : [1, 2],  "ratio": 1.50 })";
    ASSERT_EQ(Upload(first, {{"User", user}, {"World", world}})["code"], 1);

    // The copy shares the id and credential; only the token is replaced, as on a second phone of
    // the same player.
    Player secondDevice = first;
    secondDevice.token = Login(first);
    ASSERT_FALSE(secondDevice.token.empty());
    EXPECT_NE(secondDevice.token, first.token);

    // Compared as raw text, because parsed JSON would hide spacing and key order. One upload per
    // document puts both at revision 1.
    std::string body = GetRaw("/game/data/multiple/fetch", {{"categories", "User,World"}}, secondDevice.token);
    // Documents come back in their normal form: the parsed value written compactly, keys in the order sent.
    EXPECT_EQ(body, R"({"code":1,"message":"success","data":[{"User":)" + user +
                        R"(},{"World":{"areas":[1,2],"ratio":1.5}}],"revisions":{"User":1,"World":1}})");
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
    // Each case wraps one request with its token left open, so exactly the same request can be
    // sent with the old and the new token.
    std::vector<Case> cases = {
        {"fetch",
         [&](const std::string& t) {
             return Get("/game/data/multiple/fetch", {{"categories", "User"}}, t);
         }},
        {"update",
         [&](const std::string& t) {
             // Writes exp 2 over the uploaded exp 1, so the stored document shows afterwards that
             // an update got through.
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
        // The superseded token gets 12, not the 6 that an unknown token gets in the next test: the
        // server must still recognise it as one that a newer login replaced.
        EXPECT_EQ(c.send(oldToken)["code"], 12);
        EXPECT_EQ(c.send(newToken)["code"], 1);
    }
    // The refused update left the document alone; the live token's update went through.
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), R"({"exp":2})");
}

TEST_F(AccountApiTest, AMissingOrUnknownTokenAnswersUnauthorizedAndChangesNothing) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Upload(player, {{"User", R"({"exp":1})"}})["code"], 1);

    // The headers are written by hand and sent through `client` directly, so that a missing header
    // or a wrong scheme can be tried as well as a wrong token.
    std::vector<std::pair<const char*, httplib::Headers>> cases = {
        {"no header", {}},
        {"empty bearer", {{"Authorization", "Bearer "}}},
        {"other scheme", {{"Authorization", "Basic " + player.token}}},
        {"garbage", {{"Authorization", "Bearer not-a-token"}}},
        {"unknown token", {{"Authorization", "Bearer " + PetalServer::Crypto::RandomHex(32)}}},
        {"token in upper case",
         {{"Authorization", "Bearer " +
                                [&] {
                                    // A real token with its letter case changed must count as
                                    // unknown, so tokens have to be matched exactly.
                                    std::string upper = player.token;
                                    for (auto& c : upper) {
                                        // std::toupper is undefined for negative values, hence the
                                        // step through unsigned char.
                                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                                    }
                                    return upper;
                                }()}}},
    };
    // The value 999 appears nowhere else, so it would show in the stored document if one of these
    // updates were applied.
    Json update{{"type", {"User"}}, {"data", {R"({"exp":999})"}}};
    for (const auto& [name, headers] : cases) {
        SCOPED_TRACE(name);
        // Every header is tried on a document update, a nickname change and a read, since each
        // endpoint has to check the token for itself.
        EXPECT_EQ(Parse(client->Post("/api/v1/game/data/multiple/update", headers, update.dump(),
                                     "application/json"))["code"],
                  6);
        EXPECT_EQ(Parse(client->Post("/api/v1/auth/change_nick", headers, R"({"nickname":"Tulip"})",
                                     "application/json"))["code"],
                  6);
        EXPECT_EQ(Parse(client->Get("/api/v1/game/mailbox/list", headers))["code"], 6);
    }
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), R"({"exp":1})");
    // Finding a player called Rose shows that none of the refused changes to Tulip took effect.
    // Player-2 does the search because a search leaves out the searcher.
    EXPECT_EQ(Get("/game/friend/search", {{"nickname", "Rose"}}, SignUp("player-2", "Lily").token)["code"], 1);
}

TEST_F(AccountApiTest, LoginAndSignUpRefuseBadCredentialsAndMalformedBodies) {
    Player player = SignUp("player-1", "Rose");
    // Two different failures: a known id with the wrong credential answers 6, and an id that never
    // signed up answers 3.
    Player wrongCredential = player;
    wrongCredential.credential = NewCredential();
    Player stranger{"player-9", "Nobody", NewCredential(), {}};

    // Each of these bodies starts as a valid login and has a single field spoilt, so the answer
    // can only be due to that field.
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
    // The id exists already, so this sign-up must not replace its credential or nickname; both are
    // given new values to make a replacement visible.
    signUpAgain["credential"] = NewCredential();
    signUpAgain["nickname"] = "Other";

    struct Case {
        const char* name;
        std::string path;
        std::string body;
        int code;
    };
    // Bodies of the wrong shape answer 5, whether the JSON is broken or a field has the wrong
    // type. Device fields may be null but not a number: the null deviceId logs in, the numeric
    // osType does not.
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
    // This is the stranger's id. Its refused login made no account, so the id is still free to
    // sign up now.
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
    // 1 is accepted, 8 breaks a rule, 7 is taken. Two to eight characters pass, counted as
    // characters and not bytes: "花子さん" is 4 characters but 12 bytes in UTF-8. Case matters in both
    // the word filter and the clash check: "xadminx" is refused but "AdMin" passes, and "taken" is
    // free beside "Taken".
    std::vector<Case> cases = {
        {"ab", 1},      {"a", 8},     {"abcdefgh", 1}, {"abcdefghi", 8}, {"", 8},
        {"ab cd", 8},   {"ab!", 8},   {"한글", 1},     {"花子さん", 1},  {"a\xF0\x9F\x98\x80", 8},
        {"xadminx", 8}, {"AdMin", 1}, {"운영자님", 8}, {"Taken", 7},     {"taken", 1},
        {"ab\ncd", 8},
    };
    // Starts at 10 to keep the new ids clear of player-0 and player-1.
    int next = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        // Each valid name is used once per request kind, so the three stay independent.
        Player fresh{"player-" + std::to_string(next++), c.nickname, NewCredential(), {}};
        // Posted directly because many of these sign-ups should fail, and the whole answer is
        // needed: the code, and on success the access token for the renaming.
        Json signUp = Post("/auth/signup", SignUpBody(fresh).dump());
        // `next` has already moved on here: "ab" signs up as player-10 and is renamed Free11,
        // which is six characters, within the rules and different for each case.
        if (signUp["code"] == 1) {
            // Free the name again for the other two kinds.
            ASSERT_EQ(Post("/auth/change_nick", Json{{"nickname", "Free" + std::to_string(next)}},
                           signUp["data"]["accessToken"])["code"],
                      1);
        }
        EXPECT_EQ(signUp["code"], c.code);
        // The check is sent without a token, as a new player has none yet, and must agree with
        // what sign-up and change answer for the same name.
        EXPECT_EQ(Get("/auth/check", {{"nickname", c.nickname}})["code"], c.code);
        Json change = Post("/auth/change_nick", Json{{"nickname", c.nickname}}, changer.token);
        EXPECT_EQ(change["code"], c.code);
        // Gives the name back after a successful change, so the player is called Changer again,
        // which the test after the loop depends on.
        if (change["code"] == 1) {
            ASSERT_EQ(Post("/auth/change_nick", Json{{"nickname", "Changer"}}, changer.token)["code"], 1);
        }
    }
    // Keeping one's own nickname is no clash.
    EXPECT_EQ(Post("/auth/change_nick", Json{{"nickname", "Changer"}}, changer.token)["code"], 1);
    // A number in place of the text is a malformed body, 5, and not a nickname that breaks the
    // rules, 8.
    EXPECT_EQ(Post("/auth/change_nick", Json{{"nickname", 5}}, changer.token)["code"], 5);
    // The refused attempts on "Taken" left it with player-0, and the search does not mix it up
    // with the "taken" used in between.
    EXPECT_EQ(Get("/game/friend/search", {{"nickname", "Taken"}}, changer.token)["data"]["id"], taken.id);
}

TEST_F(AccountApiTest, ReportsKeepSixtyFourBitAmountsAndRefuseMalformedOnes) {
    Player player = SignUp("player-1", "Rose");
    // Larger than 32 bits can hold (4294967295), so a total kept in a narrower type would come out
    // wrong.
    const std::int64_t big = 5000000000;
    ASSERT_EQ(
        Post("/game/flow/collect", Json{{"collectHow", 1}, {"currencyType", 1}, {"delta", big}}, player.token)["code"],
        1);
    // The same report again must add up and not be dropped as a repeat: currency 1 now stands at
    // 10000000000.
    ASSERT_EQ(
        Post("/game/flow/collect", Json{{"collectHow", 1}, {"currencyType", 1}, {"delta", big}}, player.token)["code"],
        1);
    // Consumption is taken off the same total, which leaves 9999999993 for currency 1.
    ASSERT_EQ(
        Post("/game/flow/consume", Json{{"consumeWhere", 3}, {"currencyType", 1}, {"delta", 7}}, player.token)["code"],
        1);
    // Currency 0 can be collected, though a consumption of it is refused further down.
    ASSERT_EQ(
        Post("/game/flow/collect", Json{{"collectHow", 1}, {"currencyType", 0}, {"delta", big}}, player.token)["code"],
        1);
    // Fills currency 2 to the largest signed 64-bit value, so that the next gain would overflow.
    ASSERT_EQ(Post("/game/flow/collect",
                   Json{{"collectHow", 1}, {"currencyType", 2}, {"delta", std::numeric_limits<std::int64_t>::max()}},
                   player.token)["code"],
              1);
    // The gain is still answered with success, but the total has to stop at the maximum instead of
    // wrapping round to a negative number.
    ASSERT_EQ(
        Post("/game/flow/collect", Json{{"collectHow", 1}, {"currencyType", 2}, {"delta", big}}, player.token)["code"],
        1);

    // 18446744073709551615 is the largest unsigned 64-bit value: it parses as an integer but does
    // not fit the signed amount, so a silent conversion would turn it into -1.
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
    // The body is well formed and currency 0 has a large total by now, so it is the currency that
    // makes this consumption malformed.
    EXPECT_EQ(Post("/game/flow/consume", std::string(R"({"consumeWhere":1,"currencyType":0,"delta":5})"),
                   player.token)["code"],
              5);

    // The totals are read from the server itself. That currency 1 is exactly 2 * 5000000000 - 7
    // also shows that none of the malformed gains was counted.
    auto& accounts = server->Accounts();
    EXPECT_EQ(accounts.ReportedAmount(player.id, 1), 2 * big - 7);
    EXPECT_EQ(accounts.ReportedAmount(player.id, 0), big);
    EXPECT_EQ(accounts.ReportedAmount(player.id, 2), std::numeric_limits<std::int64_t>::max());
}

TEST_F(AccountApiTest, ServerTimeAndStartUpInformation) {
    Player player = SignUp("player-1", "Rose");
    // The answer must carry this very number, which needs more than 32 bits and must be written as
    // a plain integer.
    nowMs = 1234567890123;
    EXPECT_EQ(GetRaw("/auth/timestamp", {}, player.token),
              R"({"code":1,"message":"success","data":{"timestamp":1234567890123}})");
    // Asked without a token, since a client needs it before it signs in. The raw text pins the
    // empty lists as [] and the order of the stores.
    EXPECT_EQ(GetRaw("/game/data/info/init", {}, {}),
              R"({"code":1,"message":"success","data":{"coupon":{"playstore":[],"onestore":[],"appstore":[]}}})");
    // A language code may carry a region; null is no code at all and counts as malformed.
    EXPECT_EQ(Post("/game/data/preference", Json{{"langCode", "id-ID"}}, player.token)["code"], 1);
    EXPECT_EQ(Post("/game/data/preference", Json{{"langCode", nullptr}}, player.token)["code"], 5);
}

// Failed logins hold up only the account they name from the address they come from: a stranger who knows a player's
// id cannot keep the player out, and guesses over many accounts from one address keep no one else on it out.
TEST_F(AccountApiTest, FailedLoginsHoldUpOnlyTheAccountFromTheAddressTheyCameFrom) {
    // Two bounds are in play: 3 free failures for one account from one address, and 20 for one
    // address over all accounts. The attempts below are counted to pass each of them in turn.
    config.loginFreeFailures = 3;
    config.loginPeerFreeFailures = 20;
    RestartServer();
    const std::string tooMany = "too many failed logins; try again later";
    // Sends a login from a chosen loopback address, so that one machine can appear as several
    // peers. The credential is separate from the player, so right and wrong ones can be tried on
    // the same account.
    auto login = [&](const std::string& source, const Player& player, const std::string& credential) {
        Json body = LoginBody(player);
        body["credential"] = credential;
        return RawClient::Post(port, source, "/auth/login", body.dump());
    };
    Player player = SignUp("player-1", "Rose");
    const std::string wrong = NewCredential();
    // Twelve wrong guesses in three seconds of test time are well past the 3 free ones. Their
    // answers are not checked, as later ones may already be told to wait.
    for (int i = 0; i < 12; ++i) {
        nowMs += 250;
        login("127.0.0.2", player, wrong);
    }
    // Even the right credential is turned away here, otherwise a guesser would learn that a guess
    // was right while waiting.
    EXPECT_EQ(login("127.0.0.2", player, player.credential)["message"], tooMany) << "the guessing address waits";
    Json own = login("127.0.0.1", player, player.credential);
    EXPECT_EQ(own["code"], 1) << own.dump();
    EXPECT_EQ(login("127.0.0.2", player, player.credential)["message"], tooMany) << "and its wait is its own";

    // 24 failures over 6 accounts from one address.
    std::vector<Player> guessed;
    // Four guesses on each account also pass the 3 free ones, and the 24 together pass the
    // address's bound of 20.
    for (int i = 0; i < 6; ++i) {
        guessed.push_back(SignUp("guessed-" + std::to_string(i), "Guess" + std::to_string(i)));
        for (int k = 0; k < 4; ++k) {
            login("127.0.0.3", guessed.back(), wrong);
        }
    }
    // This account has no failures of its own, so it would only be refused if the address's bound
    // alone locked everybody out.
    Player neighbour = SignUp("player-2", "Lily");
    Json neighbours = login("127.0.0.3", neighbour, neighbour.credential);
    EXPECT_EQ(neighbours["code"], 1) << neighbours.dump() << ": another player on that address signs in";
    // Past the address's bound, one more wrong guess on any account holds that account up at once.
    Player next = SignUp("player-3", "Iris");
    // The first wrong guess is still judged, 6; the second attempt already waits, although one
    // failure is far below the 3 that are normally free.
    EXPECT_EQ(login("127.0.0.3", next, wrong)["code"], 6);
    EXPECT_EQ(login("127.0.0.3", next, next.credential)["message"], tooMany);
    // The same account from a fresh address is not held up, so the wait belongs to account and
    // address together.
    EXPECT_EQ(login("127.0.0.4", next, next.credential)["code"], 1);
    // Sixteen minutes without an attempt, after which the same address and account sign in at
    // once.
    nowMs += 16 * 60 * 1000;
    EXPECT_EQ(login("127.0.0.3", next, next.credential)["code"], 1) << "a quiet spell forgets";
}

TEST_F(AccountApiTest, ASessionEndsAfterItsIdleTime) {
    // An idle limit of one hour; the steps below stay ten minutes under it, then go one
    // millisecond over.
    config.sessionIdleMs = 60 * 60 * 1000;
    RestartServer();
    Player player = SignUp("player-1", "Rose");
    // Used every 50 minutes, it stays.
    for (int i = 0; i < 4; ++i) {
        // Four steps make 200 minutes, far more than the limit, so the session lasts only because
        // each request starts its idle time anew.
        nowMs += 50 * 60 * 1000;
        ASSERT_EQ(Get("/auth/timestamp", {}, player.token)["code"], 1) << i;
    }
    // Leaves a document to compare with at the end, and is the last use from which the idle time
    // runs.
    ASSERT_EQ(Post("/game/data/User/info", std::string(R"({"exp":1})"), player.token)["code"], 1);
    nowMs += 60 * 60 * 1000 + 1;
    // An expired token answers 12, like a superseded one. The two requests after it must get 12 as
    // well: a refused request does not revive the session.
    EXPECT_EQ(Get("/auth/timestamp", {}, player.token)["code"], 12);
    EXPECT_EQ(Post("/game/data/User/info", std::string(R"({"exp":2})"), player.token)["code"], 12);
    EXPECT_EQ(Get("/game/data/User/info", {}, player.token)["code"], 12);
    RestartServer();
    EXPECT_EQ(Get("/auth/timestamp", {}, player.token)["code"], 12) << "also when read again from the database";
    // Only a new login helps, and exp is still 1, so the update sent with the expired token wrote
    // nothing.
    player.token = Login(player);
    EXPECT_EQ(Get("/game/data/User/info", {}, player.token)["data"], Json::parse(R"({"exp":1})"));
}

TEST_F(AccountApiTest, AWithdrawalEndsEverySessionOfTheAccount) {
    Player player = SignUp("player-1", "Rose");
    Player other = SignUp("player-2", "Lily");
    // Keeps the first token, which the login on the next line replaces, so that both a live and a
    // superseded session are there when the account ends.
    const std::string superseded = player.token;
    player.token = Login(player);
    ASSERT_EQ(Get("/game/data/User/info", {}, player.token)["code"], 1);
    EXPECT_EQ(Post("/auth/withdraw", std::string("{}"), player.token)["code"], 1);
    // Both tokens now answer 6, as unknown ones do. The superseded one would have answered 12
    // while the account existed.
    for (const auto& token : {player.token, superseded}) {
        EXPECT_EQ(Get("/game/data/User/info", {}, token)["code"], 6);
        EXPECT_EQ(Post("/game/data/User/info", std::string(R"({"exp":9})"), token)["code"], 6);
    }
    // No document is left, and the refused posts of exp 9 did not create one for the withdrawn id.
    EXPECT_EQ(server->Storage().StoredDocument(player.id, "User"), std::nullopt);
    EXPECT_EQ(Get("/auth/timestamp", {}, other.token)["code"], 1) << "other accounts keep theirs";
    EXPECT_EQ(Post("/auth/withdraw", std::string("{}"), player.token)["code"], 6);
}

TEST_F(AccountApiTest, SignUpTakesOnlyPrintableIdsAndNoLookAlikeOfTheOperators) {
    struct Case {
        const char* name;
        std::string id;
        int code;
    };
    // Ids with control or invisible characters answer 5; the operator's id, or one that merely
    // looks like it, answers 6. The two ids with a NUL are built with their length, 10 and 7,
    // because a plain literal would end at the NUL and test a shorter id.
    const std::vector<Case> cases = {
        {"the operator's id", "petaltown", 6},
        {"the operator's id and a NUL", std::string("petaltown\0", 10), 5},
        {"a NUL inside", std::string("pla\0yer", 7), 5},
        {"a carriage return", "player\r", 5},
        {"a line feed", "player\nsecond", 5},
        {"a tab", "player\t1", 5},
        {"DEL", "player\x7f", 5},
        {"a C1 control", "player\xC2\x85", 5},
        {"a zero-width space", "petal\xE2\x80\x8Btown", 5},
        {"a right-to-left override", "\xE2\x80\xAEplayer", 5},
        {"a byte-order mark", "\xEF\xBB\xBFplayer", 5},
        {"a line separator", "player\xE2\x80\xA8", 5},
        {"the operator's id with a Cyrillic e", "p\xD0\xB5taltown", 6},
        {"the operator's id in full-width letters", "\xEF\xBD\x90\xEF\xBD\x85taltown", 6},
        {"an ordinary id", "player-7f3a", 1},
        {"an id with a space", "player one", 1},
        {"an id in Hangul", "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4\xEC\x96\xB4", 1},
    };
    int next = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each nickname is valid and new (Name0, Name1 and so on), so the code can only come from
        // the id.
        Player player{c.id, "Name" + std::to_string(next++), NewCredential(), {}};
        EXPECT_EQ(Post("/auth/signup", SignUpBody(player).dump())["code"], c.code);
    }
}

// A login for an unknown id makes the same key derivation as one for a known id before it answers, so that how long
// it takes does not tell which ids exist.
TEST_F(AccountApiTest, ALoginForAnUnknownIdDerivesAKeyLikeAKnownOne) {
    Player player = SignUp("player-1", "Rose");
    Player stranger{"player-9", "Nobody", NewCredential(), {}};
    // Read after the sign-up, so that only the derivations made by the two logins below are
    // counted.
    const std::uint64_t before = PetalServer::Crypto::CredentialDerivations();
    EXPECT_EQ(Post("/auth/login", LoginBody(stranger))["code"], 3);
    // The unknown id still gets its own code, 3, but has cost one derivation.
    EXPECT_EQ(PetalServer::Crypto::CredentialDerivations(), before + 1);
    EXPECT_FALSE(Login(player).empty());
    // The successful login adds exactly one more, the same cost as the refused one.
    EXPECT_EQ(PetalServer::Crypto::CredentialDerivations(), before + 2);
}

} // namespace
