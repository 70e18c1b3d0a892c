/*
 * Sends the server oversized, slow, malformed, repeated and forged input and checks the answer
 * code, the closing of the connection and what was stored. Ordinary requests go through the
 * fixture's Post and Get; where the bytes, their timing or the open connection matter, a
 * RawConnection sends them by hand. Many tests end with a normal request that must still succeed,
 * which shows that the refusal did not harm the server or went no further than intended. Some
 * tests also open the database file, read the log or run the executable a second time.
 */
#include "HostileClientFixture.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace {

TEST_F(HostileClientTest, AFetchRefusesRepeatedUnknownAndTooManyCategories) {
    Start();
    Player player = SignUp("Rose");
    ASSERT_EQ(Post("/game/data/World/info", R"({"v":1})", player.token)["code"], Success);
    struct Case {
        const char* name;
        std::string categories;
        int code;
    };
    // Fourteen different names and a second World. Cutting at the last comma leaves the fourteen,
    // so the accepted and the refused list differ by that one entry.
    std::string fifteen = "Animal,AreaProduct,Consumables,Contents,Currency,DeliveryOrder,Facility,Preferences,Staff,"
                          "Store,User,Visitor,World,Social,World";
    std::string thousand = "World";
    for (int i = 0; i < 999; ++i)
        thousand += ",World";
    // Only World has been stored by now, so the successful cases also show that a category without
    // a document is no error.
    const std::vector<Case> cases = {
        {"each once", "User,World", Success},
        {"all fourteen", fifteen.substr(0, fifteen.rfind(',')), Success},
        {"a repeat", "World,User,World", ParameterMissing},
        {"a thousand repeats", thousand, ParameterMissing},
        {"unknown", "World,Nothing", ParameterMissing},
        {"fifteen", fifteen, ParameterMissing},
        {"empty name", "World,", ParameterMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json answer = Get("/game/data/multiple/fetch", {{"categories", c.categories}}, player.token);
        EXPECT_EQ(answer["code"], c.code) << answer.dump().substr(0, 200);
    }
}

TEST_F(HostileClientTest, BodiesPastTheirRoutesLimitAreRefusedWithoutBeingRead) {
    // Two limits are in play: 64 KiB for the routes that upload game data and 4 KiB for the small
    // ones such as login and unfriend.
    Start({{"maxBodyBytes", 64 * 1024}, {"maxSmallBodyBytes", 4 * 1024}});
    Player player = SignUp("Rose");

    // A chunked upload: refused once it passes the upload limit, nothing stored, the connection closed.
    RawConnection chunked;
    ASSERT_TRUE(chunked.Connect(server.Port()));
    ASSERT_TRUE(chunked.Send("POST /api/v1/game/data/World/info HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                             player.token + "\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // One piece is 6 + 8192 + 2 = 8200 bytes, and its chunk header is "2008" in hex. Eight pieces
    // make 65600 bytes, just past the 65536 of the upload limit, so the nine sent below are
    // enough. A single piece is already past the 4096 of the small limit.
    const std::string piece = "{\"p\":\"" + std::string(8 * 1024, 'p') + "\"}";
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    // The results of these sends are not checked, because the server may close the connection
    // while pieces are still on their way. No closing zero chunk is sent either: the refusal has
    // to come before the body ends.
    for (int i = 0; i < 9; ++i)
        chunked.Send(size + piece + "\r\n");
    EXPECT_EQ(Parse(chunked.ReadAnswer())["message"], "the body is too large");
    EXPECT_TRUE(chunked.ClosedWithin(Milliseconds(5000)));
    EXPECT_EQ(Get("/game/data/World/info", {}, player.token)["data"], Json::object()) << "nothing was stored";

    // A chunked login past the small limit.
    RawConnection login;
    ASSERT_TRUE(login.Connect(server.Port()));
    ASSERT_TRUE(login.Send("POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
    for (int i = 0; i < 2; ++i)
        login.Send(size + piece + "\r\n");
    EXPECT_EQ(Parse(login.ReadAnswer())["message"], "the body is too large");

    // An announced length past the limit is answered at once, before any of the body is sent.
    RawConnection announced;
    ASSERT_TRUE(announced.Connect(server.Port()));
    // 5000 bytes is past the small limit of 4096 but far below the upload limit, so this also
    // shows that the route falls under the small one.
    ASSERT_TRUE(announced.Send("POST /api/v1/game/friend/unfriend HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                               player.token + "\r\nContent-Length: 5000\r\n\r\n"));
    EXPECT_EQ(Parse(announced.ReadAnswer())["message"], "the body is too large");

    // An upload without a valid token is refused before its body is read: the answer comes with no body sent.
    RawConnection stranger;
    ASSERT_TRUE(stranger.Connect(server.Port()));
    // 60000 bytes would fit the upload limit of 65536, which leaves the unknown token as the only
    // reason to refuse.
    ASSERT_TRUE(stranger.Send("POST /api/v1/game/data/multiple/update HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                              RandomHex(64) + "\r\nContent-Length: 60000\r\n\r\n"));
    EXPECT_EQ(Parse(stranger.ReadAnswer())["code"], Unauthorized);
    EXPECT_TRUE(stranger.ClosedWithin(Milliseconds(5000)));

    // Within the limits everything works as before.
    EXPECT_EQ(Post("/game/data/World/info", piece, player.token)["code"], Success);
}

TEST_F(HostileClientTest, SlowSilentAndIdleClientsDelayNoOneAndAreCutAtTheirDeadline) {
    // Two workers and one network thread: were a waiting client to hold one, the normal client would starve.
    Start({{"headerTimeoutMs", 1500}, {"networkThreads", 1}, {"workerThreads", 2}, {"maxConnectionsPerPeer", 1000}});
    Player player = SignUp("Rose");
    std::vector<RawConnection> slow(100);
    std::vector<RawConnection> silent(200);
    std::vector<RawConnection> idle(50);
    for (auto& connection : slow) {
        ASSERT_TRUE(connection.Connect(server.Port()));
        // The blank line that ends the headers is left out, so the server keeps waiting for the
        // rest of this request.
        ASSERT_TRUE(connection.Send("GET /api/v1/auth/timestamp HTTP/1.1\r\nHost: x\r\n"));
    }
    for (auto& connection : silent)
        ASSERT_TRUE(connection.Connect(server.Port()));
    for (auto& connection : idle) {
        ASSERT_TRUE(connection.Connect(server.Port()));
        ASSERT_TRUE(connection.Send("GET /api/v1/auth/timestamp HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                    player.token + "\r\n\r\n"));
        // Reading the answer to its end leaves the connection between two requests. That is what
        // separates these clients from the slow and silent ones, which never complete a request.
        ASSERT_EQ(Parse(connection.ReadAnswer())["code"], Success);
    }
    // Each round adds one byte to every unfinished header and then asks as a normal client, which
    // must be answered while the others wait.
    for (int round = 0; round < 5; ++round) {
        for (auto& connection : slow)
            connection.Send("X");
        EXPECT_EQ(Get("/auth/timestamp", {}, player.token)["code"], Success) << "round " << round;
    }
    // Past the header deadline the server lets the slow and the silent go; the kept connections stay.
    EXPECT_TRUE(slow.front().ClosedWithin(Milliseconds(5000)));
    EXPECT_TRUE(silent.back().ClosedWithin(Milliseconds(5000)));
    ASSERT_TRUE(idle.back().Send("GET /api/v1/auth/timestamp HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                 player.token + "\r\n\r\n"));
    EXPECT_EQ(Parse(idle.back().ReadAnswer())["code"], Success);
}

TEST_F(HostileClientTest, OnePeerAddressHoldsOnlySoManyConnections) {
    Start({{"maxConnectionsPerPeer", 4}});
    std::vector<RawConnection> held(4);
    for (auto& connection : held)
        ASSERT_TRUE(connection.Connect(server.Port()));
    RawConnection extra;
    // Connecting still succeeds for the fifth, as the system completes the handshake before the
    // server can decide; the refusal shows only as a close.
    ASSERT_TRUE(extra.Connect(server.Port()));
    EXPECT_TRUE(extra.ClosedWithin(Milliseconds(5000))) << "the fifth is closed at once";
    held.pop_back();
    // The count goes down once the server has seen the close; a retry shortly after is served.
    bool served = false;
    // Each Get needs a connection of its own, so it is served only once the freed fourth place is
    // counted as free. The pauses add up to at most 2 seconds.
    for (int attempt = 0; attempt < 100 && !served; ++attempt) {
        served = Get("/game/data/info/init", {})["code"] == Success;
        if (!served)
            std::this_thread::sleep_for(Milliseconds(20));
    }
    EXPECT_TRUE(served);
}

TEST_F(HostileClientTest, NestingDeeperThanTheGamesDocumentsIsRefused) {
    Start();
    Player player = SignUp("Rose");
    // Gives depth opening brackets followed by as many closing ones, so nested(2) is "[[]]". The
    // object around it adds one more level: nested(40) arrives 41 deep and nested(10) 11 deep.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(Post("/auth/login", R"({"uuid":)" + nested(3000) + "}")["code"], ParameterMissing);
    EXPECT_EQ(Post("/game/data/World/info", R"({"deep":)" + nested(40) + "}", player.token)["code"], ParameterMissing);
    // Here the document travels as a string inside the upload, so the upload itself is shallow and
    // the depth shows only when that string is parsed in turn.
    Json upload{{"type", {"World"}}, {"data", {R"({"deep":)" + nested(40) + "}"}}};
    EXPECT_EQ(Post("/game/data/multiple/update", upload.dump(), player.token)["code"], ParameterMissing);
    EXPECT_EQ(Post("/game/data/World/info", R"({"deep":)" + nested(10) + "}", player.token)["code"], Success);
}

TEST_F(HostileClientTest, ADocumentWithAByteOrderMarkIsStoredInItsNormalForm) {
    Start();
    Player player = SignUp("Rose");
    Player visitor = SignUp("Lily");
    // The visit at the end reads the player's documents with the visitor's token, so the two
    // become friends first: one sends the request, then the other accepts it.
    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", visitor.id}}.dump(), player.token)["code"], Success);
    ASSERT_EQ(Post("/game/friend/request/response", Json{{"otherUUID", player.id}, {"accept", true}}.dump(),
                   visitor.token)["code"],
              Success);
    // The three bytes of the UTF-8 byte order mark, put before a document sent as the body itself
    // and before one sent as a string inside an upload.
    const std::string mark = "\xEF\xBB\xBF";
    ASSERT_EQ(Post("/game/data/World/info", mark + R"({ "areas": [1, 2] })", player.token)["code"], Success);
    Json upload{{"type", {"Staff"}}, {"data", {mark + R"({"staff":[]})"}}};
    ASSERT_EQ(Post("/game/data/multiple/update", upload.dump(), player.token)["code"], Success);

    // The body is compared as text, because parsing it first would hide leftover spaces. The
    // spaces sent in the World document must be gone along with the mark, and each category stands
    // at revision 1 after its single write.
    auto raw = Client()->Get("/api/v1/game/data/multiple/fetch", {{"categories", "World,Staff"}}, Bearer(player.token));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->body, R"({"code":1,"message":"success","data":[{"World":{"areas":[1,2]}},{"Staff":{"staff":[]}}],)"
                         R"("revisions":{"World":1,"Staff":1}})");
    Json visit = Get("/game/data/multiple/fetch", {{"categories", "World,Staff"}, {"uuid", player.id}}, visitor.token);
    EXPECT_EQ(visit["code"], Success) << "a friend's visit answers valid JSON";
    EXPECT_EQ(visit["data"][0]["World"]["areas"], Json::parse("[1,2]"));
}

TEST_F(HostileClientTest, HeaderFloodsAreRefused) {
    Start();
    RawConnection lines;
    ASSERT_TRUE(lines.Connect(server.Port()));
    std::string request = "GET /api/v1/game/data/info/init HTTP/1.1\r\nHost: x\r\n";
    // The 200 short lines come to less than 2 KB together, so it is their number that is tested
    // here and their length in the next part.
    for (int i = 0; i < 200; ++i)
        request += "X-" + std::to_string(i) + ": a\r\n";
    lines.Send(request + "\r\n");
    EXPECT_EQ(Parse(lines.ReadAnswer())["message"], "malformed request");
    EXPECT_TRUE(lines.ClosedWithin(Milliseconds(5000)));

    // One endless line: the server stops reading at its header limit and closes.
    RawConnection endless;
    ASSERT_TRUE(endless.Connect(server.Port()));
    endless.Send("GET /api/v1/game/data/info/init HTTP/1.1\r\nX-Long: ");
    const std::string block(64 * 1024, 'a');
    bool refused = false;
    // Sending goes on until a send fails, which is how the server's close reaches a client that is
    // still writing. Without a refusal the loop ends after 1600 blocks of 64 KiB, or 100 MiB.
    for (int i = 0; i < 1600 && !refused; ++i)
        refused = !endless.Send(block);
    EXPECT_TRUE(refused || endless.ClosedWithin(Milliseconds(5000))) << "100 MB of one header line were taken";
    EXPECT_EQ(Get("/game/data/info/init", {})["code"], Success);
}

TEST_F(HostileClientTest, TheLogEscapesControlBytesOfThePath) {
    const std::string log = (folder / "server.log").string();
    // The log target is set before Start, so that the output of the process is captured from its
    // beginning.
    server.LogTo(log);
    Start();
    RawConnection connection;
    ASSERT_TRUE(connection.Connect(server.Port()));
    // Decoded, the path holds a line feed (%0a), spaces, a ">" (%3E) and an escape byte (%1b).
    // Written raw, the part after the line feed would look like a log line of its own for a
    // successful login.
    connection.Send("GET /api/v1/x%0aGET%20/api/v1/auth/login%20-%3E%201%1b[2J HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Parse(connection.ReadAnswer())["code"], ParameterMissing);
    // The server is stopped before the log is read, so its last line is there.
    ASSERT_TRUE(server.Stop());
    std::ifstream file(log, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The doubled backslashes stand for one in the log: the control bytes appear as the four
    // characters \x0a and \x1b, while the decoded spaces stay as they are. The closing "-> 5" is
    // the real answer code, ParameterMissing.
    EXPECT_NE(text.find("GET /api/v1/x\\x0aGET /api/v1/auth/login -> 1\\x1b[2J -> 5\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find("\nGET /api/v1/auth/login -> 1"), std::string::npos) << "no forged line";
}

TEST_F(HostileClientTest, TheOperatorsIdAndIconAreReserved) {
    Start();
    // The id is refused although the credential has the valid form of 64 hex digits.
    Player fake{"petaltown", RandomHex(64), {}};
    EXPECT_EQ(Post("/auth/signup", SignUpBody(fake, "Petal").dump())["code"], Unauthorized);
    Player player = SignUp("Rose");
    Player other = SignUp("Lily");
    // The upload succeeds although it names the reserved icon. What another player finds is id
    // 601001 in place of 600000, while the code 601 and the exp of 5 come through unchanged.
    const std::string user = R"({"nickname":"Rose","exp":5,"userIcon":{"code":601,"id":600000}})";
    ASSERT_EQ(Post("/game/data/User/info", user, player.token)["code"], Success);
    Json found = Get("/game/friend/search", {{"nickname", "Rose"}}, other.token);
    ASSERT_EQ(found["code"], Success);
    EXPECT_EQ(found["data"]["exp"], 5);
    EXPECT_EQ(found["data"]["userIcon"], Json::parse(R"({"code":601,"id":601001})"))
        << "the operator's icon is not taken";
}

TEST_F(HostileClientTest, ASecondServerOnAHeldPortRefusesToStart) {
    Start();
    std::string printed, said;
    // The second server gets a database of its own, so the port is the only thing the two compete
    // for.
    const int status = ServerProcess::RunOnce(
        PETALTOWN_SERVER_EXE, {"--port", std::to_string(server.Port()), "--db", (folder / "other.db").string()},
        &said, Milliseconds(5000), &printed);
    // Both captured outputs are joined, so the checks below hold whichever of them carries the
    // message.
    printed += said;
    EXPECT_EQ(status, 1) << printed;
    EXPECT_NE(printed.find("already in use"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("listening on"), std::string::npos) << printed;
    EXPECT_EQ(Get("/game/data/info/init", {})["code"], Success) << "the first serves on";
}

TEST_F(HostileClientTest, FailedLoginsBackOffPerAccountAndPerPeer) {
    Start({{"loginFreeFailures", 2}, {"loginPeerFreeFailures", 6}, {"loginBackoffMs", 400}});
    Player player = SignUp("Rose");
    const std::string wrong = RandomHex(64);
    // Two failures are free, so the third starts the back-off. All three get the same code as a
    // blocked login, which is why the message is checked as well in the next step.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Post("/auth/login", LoginBody(player.id, wrong).dump())["code"], Unauthorized);
    Json blocked = Post("/auth/login", LoginBody(player.id, player.credential).dump());
    EXPECT_EQ(blocked["code"], Unauthorized);
    EXPECT_EQ(blocked["message"], "too many failed logins; try again later");
    bool back = false;
    // The loop tries every 50 ms during a back-off of 400 ms, so it can succeed only if a blocked
    // attempt does not start the wait afresh. It gives up after about 5 seconds.
    for (int attempt = 0; attempt < 100 && !back; ++attempt) {
        std::this_thread::sleep_for(Milliseconds(50));
        back = Post("/auth/login", LoginBody(player.id, player.credential).dump())["code"] == Success;
    }
    EXPECT_TRUE(back) << "the right credential works once the back-off has passed";

    // Guesses spread over many accounts from one address hold up each further account guessed at once, but not
    // the other players behind that address.
    Player other = SignUp("Lily");
    // Seven failures on seven new accounts pass the six that are free per address, while each
    // account has just one failure, below its own limit of two.
    for (int i = 0; i < 7; ++i)
        Post("/auth/login", LoginBody(SignUp("P" + std::to_string(i)).id, wrong).dump());
    EXPECT_EQ(Post("/auth/login", LoginBody(other.id, other.credential).dump())["code"], Success);
    Player guessed = SignUp("Iris");
    // This is the first failure of the new account and would be free by the account's own count.
    // The next login is held up even with the right credential, because the address has used up
    // its free failures.
    EXPECT_EQ(Post("/auth/login", LoginBody(guessed.id, wrong).dump())["code"], Unauthorized);
    EXPECT_EQ(Post("/auth/login", LoginBody(guessed.id, guessed.credential).dump())["message"],
              "too many failed logins; try again later");
}

TEST_F(HostileClientTest, OnlyTheCredentialFormOfThePlatformLoginIsAccepted) {
    Start();
    struct Case {
        const char* name;
        std::string credential;
        int code;
    };
    const std::string good = RandomHex(64);
    std::string upper = good;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::vector<Case> cases = {
        {"63 digits", good.substr(0, 63), ParameterMissing},
        {"65 digits", good + "a", ParameterMissing},
        {"upper case", upper == good ? std::string(64, 'G') : upper, ParameterMissing},
        {"not hex", std::string(64, 'z'), ParameterMissing},
        {"32 bytes of text", std::string(32, 'x'), ParameterMissing},
        {"64 lower-case hex digits", good, Success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id for each case, so no case meets an account that an earlier one created.
        Player player{"player-" + RandomHex(12), c.credential, {}};
        EXPECT_EQ(Post("/auth/signup", SignUpBody(player, "N" + RandomHex(4)).dump())["code"], c.code);
    }
}

TEST_F(HostileClientTest, CollectAndConsumeTakeOnlyTheGamesCurrencyCodes) {
    Start();
    Player player = SignUp("Rose");
    struct Case {
        const char* route;
        int currency;
        int code;
    };
    // The two routes take different sets: 0 can be collected but not consumed.
    const std::vector<Case> cases = {
        {"/game/flow/collect", 0, Success},
        {"/game/flow/collect", 1, Success},
        {"/game/flow/collect", 101, Success},
        {"/game/flow/collect", 4, ParameterMissing},
        {"/game/flow/collect", 999999, ParameterMissing},
        {"/game/flow/consume", 2, Success},
        {"/game/flow/consume", 0, ParameterMissing},
        {"/game/flow/consume", 7, ParameterMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.route) + " " + std::to_string(c.currency));
        // The field that goes with the currency has a different name on each route; with the wrong
        // one, a refusal could come from the missing field and not from the currency.
        const char* how = std::string(c.route) == "/game/flow/collect" ? "collectHow" : "consumeWhere";
        Json body{{how, 1}, {"currencyType", c.currency}, {"delta", 3}};
        EXPECT_EQ(Post(c.route, body.dump(), player.token)["code"], c.code);
    }
}

TEST_F(HostileClientTest, OnlyTheLastFewSupersededSessionsAreKept) {
    Start({{"keptSupersededSessions", 3}});
    Player player = SignUp("Rose");
    std::vector<std::string> tokens{player.token};
    for (int i = 0; i < 8; ++i) {
        Json answer = Post("/auth/login", LoginBody(player.id, player.credential).dump());
        ASSERT_EQ(answer["code"], Success);
        tokens.push_back(answer["data"]["accessToken"]);
    }
    EXPECT_EQ(Get("/auth/timestamp", {}, tokens.back())["code"], Success);
    // The sign-up and eight logins give nine tokens, at 0 to 8. The last is the live session, the
    // three before it (5, 6 and 7) are still known as superseded, and the first is no longer
    // known, so its answer changes from DuplicatedSession to Unauthorized.
    for (std::size_t i = tokens.size() - 4; i + 1 < tokens.size(); ++i)
        EXPECT_EQ(Get("/auth/timestamp", {}, tokens[i])["code"], DuplicatedSession) << i;
    EXPECT_EQ(Get("/auth/timestamp", {}, tokens.front())["code"], Unauthorized) << "the oldest is gone";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sessions", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // One live session and the three kept ones: the older rows are deleted, not just ignored.
    EXPECT_EQ(sqlite3_column_int(count, 0), 4);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(HostileClientTest, AReadOnlyDatabaseIsRefusedAtStart) {
    Start();
    // The first run creates the database file; it is stopped so that only the second start meets
    // the read-only file.
    ASSERT_TRUE(server.Stop());
    ASSERT_EQ(chmod(dbPath.c_str(), 0444), 0);
    // The owner of every file reads and writes it anyway; the immutable flag holds it too.
    const bool immutable = geteuid() == 0 && std::system(("chattr +i " + dbPath + " 2>/dev/null").c_str()) == 0;
    if (geteuid() == 0 && !immutable)
        GTEST_SKIP() << "no way to make the file read-only here";
    std::string printed, said;
    const int status = ServerProcess::RunOnce(PETALTOWN_SERVER_EXE, {"--port", "0", "--db", dbPath}, &said,
                                              Milliseconds(5000), &printed);
    printed += said;
    // The flag has to come off before TearDown, since an immutable file cannot be deleted even by
    // root. It is cleared ahead of the assertions so that a failing one cannot skip it.
    if (immutable)
        std::system(("chattr -i " + dbPath).c_str());
    EXPECT_EQ(status, 1) << printed;
    EXPECT_NE(printed.find("is read-only"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("listening on"), std::string::npos) << printed;
}

TEST_F(HostileClientTest, TheOperatorSendsOnlyItemsTheGamesTablesKnow) {
    Start();
    Player player = SignUp("Rose");
    // Runs the executable's mail command as a process of its own, on the database the running
    // server is using, and gives its exit status: 0 when the item was sent, 2 when it was refused.
    auto mail = [&](const std::string& item) {
        return ServerProcess::RunOnce(PETALTOWN_SERVER_EXE,
                                      {"mail", "--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", item});
    };
    EXPECT_EQ(mail("101:999:1"), 2) << "no such currency row";
    EXPECT_EQ(mail("999:1:1"), 2) << "no such code";
    EXPECT_EQ(mail("801:800101:2"), 0);
    EXPECT_EQ(mail("101:1:100"), 0);
    Json box = Get("/game/mailbox/list", {}, player.token);
    ASSERT_EQ(box["code"], Success);
    // Only the two accepted items arrive, and the running server lists them without a restart.
    EXPECT_EQ(box["data"]["gift"].size(), 2u);
}

} // namespace

namespace {

// Group commit under a kill: writes of many accounts share commits; a kill at any moment keeps every acknowledged
// one, and the file stays whole.
TEST_F(HostileClientTest, AKillDuringConcurrentUploadsKeepsEveryAcknowledgedWriteAndAWholeFile) {
    Start();
    constexpr int Writers = 8;
    std::vector<Player> players;
    for (int i = 0; i < Writers; ++i)
        players.push_back(SignUp("W" + std::to_string(i)));
    // The highest version the server has confirmed for each account, starting at 0. The writer
    // threads store into it while the main thread adds it up.
    std::vector<std::atomic<int>> acknowledged(Writers);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < Writers; ++i) {
        threads.emplace_back([&, i] {
            auto client = Client();
            // A shorter wait than the fixture's 10 seconds, so a thread waiting on the killed
            // server soon gives up and can be joined.
            client->set_read_timeout(2, 0);
            for (int version = 1; version <= 100000 && !stop.load(); ++version) {
                Json upload{{"type", {"World"}},
                            {"data", {Json{{"version", version}, {"pad", std::string(2000, 'p')}}.dump()}}};
                auto result = client->Post("/api/v1/game/data/multiple/update", Bearer(players[i].token), upload.dump(),
                                           "application/json");
                if (!result)
                    break;
                // The version is recorded only after the answer has arrived, so it never runs
                // ahead of what the server confirmed. Each account has one writer that counts
                // upwards, so the latest number stands for all before it.
                if (Parse(result->body)["code"] == Success)
                    acknowledged[i].store(version);
            }
        });
    }
    auto total = [&] {
        int sum = 0;
        for (const auto& count : acknowledged)
            sum += count.load();
        return sum;
    };
    // Waits for 200 confirmed uploads, about 25 per account, so that the kill falls into steady
    // traffic.
    for (int i = 0; i < 10000 && total() < 200; ++i)
        std::this_thread::sleep_for(Milliseconds(1));
    ASSERT_GE(total(), 200) << "the uploads did not get going";
    // The kill comes before the stop flag, because the writers must still be uploading when the
    // process dies.
    server.Kill();
    stop.store(true);
    for (auto& thread : threads)
        thread.join();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    // SQLite answers this check with a single row reading "ok" when it finds no damage.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    // The same database is opened again and the old tokens are used, so the sessions have to
    // survive the kill too.
    ASSERT_TRUE(server.Start(dbPath)) << server.Error();
    for (int i = 0; i < Writers; ++i) {
        SCOPED_TRACE(i);
        Json stored = Get("/game/data/World/info", {}, players[i].token);
        ASSERT_EQ(stored["code"], Success);
        // The stored version may be higher than the confirmed one: if 26 was committed but its
        // answer was lost in the kill, 25 is the last number the writer recorded.
        EXPECT_GE(stored["data"].value("version", 0), acknowledged[i].load()) << "an acknowledged upload was lost";
    }
}

} // namespace
