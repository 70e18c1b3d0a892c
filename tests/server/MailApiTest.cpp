/*
 * Sends and reads in-game mail both ways it can arrive: players go through the HTTP mailbox paths,
 * and the operator goes through a command that works on the same database while the server runs.
 * What a test sends is then judged by listing the recipient's mailbox, which splits mail into a
 * "gift" and a "message" list. Time is the fixture's nowMs, so tests cross a day or an expiry by
 * assigning to it, and the operator command follows the same clock. In the answers, 1 is success,
 * 5 a malformed request, 6 a refused send and 9 mail the player does not have.
 */
#include "ServerTestFixture.h"

#include <sstream>

#include "server/OperatorCommand.h"

namespace {

using Json = nlohmann::json;

class MailApiTest : public ServerTest {
protected:
    // The visiting gift of the content's play settings.
    static Json GiftItems() { return Json::parse(R"([{"amount":100,"code":101,"id":1}])"); }

    // Type 3 is the one kind these tests see accepted from a player; the refusal cases pass other
    // kinds. The message is fixed, so a case that needs another message or a broken field builds
    // its JSON by hand.
    static Json SendBody(const Player& to, const Json& items, int type = 3) {
        return Json{{"type", type}, {"message", "Thanks for the visit!"}, {"items", items}, {"recipient", to.id}};
    }

    // Runs the operator command against the server's database while the server runs.
    int Operator(const std::vector<std::string>& args, std::string* printed = nullptr,
                 std::string* complained = nullptr) {
        // Both streams are captured so that a test can tell what went to stdout from what went to
        // stderr. The database is not filled in here: callers pass --db themselves, because
        // leaving it out is one of the tested errors.
        std::ostringstream out;
        std::ostringstream err;
        int code = PetalServer::OperatorCommand(config).Run(args, out, err);
        if (printed) {
            *printed = out.str();
        }
        if (complained) {
            *complained = err.str();
        }
        return code;
    }

    // Checks the code with EXPECT because ASSERT cannot be used in a function that returns a
    // value. The test therefore goes on after a failed listing, and callers assert the list's size
    // before they index into it.
    Json Mailbox(const Player& player) {
        Json answer = Get("/game/mailbox/list", {}, player.token);
        EXPECT_EQ(answer["code"], 1);
        return answer["data"];
    }
};

TEST_F(MailApiTest, AVisitingGiftGoesToAFriendOncePerRecipientAndUtcDay) {
    Player guest = SignUp("guest", "Guest");
    Player host = SignUp("host", "Host");
    Player other = SignUp("other", "Other");
    MakeFriends(guest, host);
    MakeFriends(guest, other);
    // Two seconds before midnight, so that the later step to the next day is far shorter than 24
    // hours.
    nowMs = StartMs + DayMs - 2000; // 23:59:58 UTC

    ASSERT_EQ(Post("/game/mailbox/send", SendBody(host, GiftItems()), guest.token)["code"], 1);
    // Same sender, same recipient, same day: refused. The next two sends pass because the limit
    // counts each pair of sender and recipient by itself, and in one direction only.
    EXPECT_EQ(Post("/game/mailbox/send", SendBody(host, GiftItems()), guest.token)["code"], 6);
    EXPECT_EQ(Post("/game/mailbox/send", SendBody(other, GiftItems()), guest.token)["code"], 1);
    EXPECT_EQ(Post("/game/mailbox/send", SendBody(guest, GiftItems()), host.token)["code"], 1) << "the other way round";

    // Only 2000 ms have passed since the first gift. A limit of one gift per rolling 24 hours
    // would still refuse here; one per calendar day does not.
    nowMs = StartMs + DayMs; // the next UTC day
    EXPECT_EQ(Post("/game/mailbox/send", SendBody(host, GiftItems()), guest.token)["code"], 1);

    Json box = Mailbox(host);
    EXPECT_EQ(box["gift"], Json::array());
    // Three sends went to the host and the middle one was refused, which leaves two. Visiting
    // gifts are listed under "message", even though they carry items.
    ASSERT_EQ(box["message"].size(), 2u);
    // The newest mail comes first, so index 0 is the one sent after midnight. The reference points
    // into box, which must stay unchanged while it is used.
    const Json& newest = box["message"][0];
    EXPECT_EQ(newest["createdAt"], StartMs + DayMs);
    EXPECT_EQ(newest["isRead"], false);
    EXPECT_EQ(newest["message"], "Thanks for the visit!");
    // The request names no sender, so these fields come from the account behind the token.
    EXPECT_EQ(newest["sender"],
              Json::parse(R"({"id":"guest","nickname":"Guest","userIcon":{"code":601,"id":601001}})"));
    EXPECT_EQ(newest["type"], 3);
    EXPECT_EQ(newest["items"], Json::parse(R"([{"code":101,"id":1,"amount":100}])"));
}

TEST_F(MailApiTest, AnyOtherMailFromAPlayerIsRefusedWithNothingStored) {
    Player guest = SignUp("guest", "Guest");
    Player host = SignUp("host", "Host");
    Player stranger = SignUp("stranger", "Stranger");
    MakeFriends(guest, host);
    // The first item is exactly the allowed gift, so it is the extra second one that gets this
    // list refused.
    Json twoItems = Json::parse(R"([{"amount":100,"code":101,"id":1},{"amount":5,"code":801,"id":800101}])");

    struct Case {
        const char* name;
        Json body;
        int code;
    };
    // Code 6 is for bodies of the right shape that ask for something not allowed, code 5 for
    // bodies with a missing, mistyped or overlong field. That is why an empty item list gives 6,
    // while an item without an amount gives 5.
    std::vector<Case> cases = {
        {"advert gift", SendBody(host, GiftItems(), 1), 6},
        {"gift box", SendBody(host, GiftItems(), 2), 6},
        {"unknown kind", SendBody(host, GiftItems(), 9), 6},
        {"more than the gift", SendBody(host, twoItems), 6},
        {"a bigger amount", SendBody(host, Json::parse(R"([{"amount":5000000000,"code":101,"id":1}])")), 6},
        {"no items", SendBody(host, Json::array()), 6},
        {"to a stranger", SendBody(stranger, GiftItems()), 6},
        {"to oneself", SendBody(guest, GiftItems()), 6},
        {"to nobody", Json{{"type", 3}, {"message", "hi"}, {"items", GiftItems()}, {"recipient", "nobody"}}, 6},
        {"items not a list", Json{{"type", 3}, {"message", "hi"}, {"items", "gift"}, {"recipient", host.id}}, 5},
        {"item without amount", SendBody(host, Json::parse(R"([{"code":101,"id":1}])")), 5},
        {"no recipient", Json{{"type", 3}, {"message", "hi"}, {"items", GiftItems()}}, 5},
        {"message too long",
         Json{{"type", 3}, {"message", std::string(5000, 'x')}, {"items", GiftItems()}, {"recipient", host.id}}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Post("/game/mailbox/send", c.body, guest.token)["code"], c.code);
    }
    // The mailboxes are checked before the one valid send below. That send has to stay last: once
    // it has used up the day's gift, a refusal with 6 could come from the daily limit and not from
    // the fault a case means to show.
    EXPECT_EQ(Mailbox(host)["message"], Json::array());
    EXPECT_EQ(Mailbox(stranger)["message"], Json::array());
    // None of the refusals used up the day's gift.
    EXPECT_EQ(Post("/game/mailbox/send", SendBody(host, GiftItems()), guest.token)["code"], 1);
}

TEST_F(MailApiTest, AnOperatorGiftIsListedReadAndDeleted) {
    Player player = SignUp("player-1", "Rose");
    Player other = SignUp("player-2", "Lily");
    std::string printed;
    // The recipient is given by nickname here and by account id in the second command; both work.
    // An item reads code:id:amount, so 101:1:5000000000 becomes code 101, id 1, amount 5000000000,
    // which also shows that amounts above 32 bits survive.
    ASSERT_EQ(Operator({"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", "101:1:5000000000", "--item",
                        "801:800101:3", "--title", "Welcome", "--message", "Enjoy"},
                       &printed),
              0);
    EXPECT_NE(printed.find("to player-1 (Rose)"), std::string::npos) << printed;
    // One second later, so the order of the two mails is certain: the advert gift is newer and
    // comes first in the list.
    nowMs = StartMs + 1000;
    ASSERT_EQ(Operator({"--db", dbPath, "--to", "player-1", "--kind", "adgift", "--item", "101:2:10"}), 0);

    Json box = Mailbox(player);
    ASSERT_EQ(box["gift"].size(), 2u);
    EXPECT_EQ(box["message"], Json::array());
    // Both references point into box. The later Mailbox calls return fresh values and leave box
    // alone, so the ids taken from it stay usable to the end of the test.
    const Json& advert = box["gift"][0];
    const Json& gift = box["gift"][1];
    EXPECT_EQ(advert["type"], 1);
    EXPECT_EQ(gift["type"], 2);
    // Title and message are stored as one text with a line break between them.
    EXPECT_EQ(gift["message"], "Welcome\nEnjoy");
    EXPECT_EQ(gift["createdAt"], StartMs);
    EXPECT_EQ(gift["items"],
              Json::parse(R"([{"code":101,"id":1,"amount":5000000000},{"code":801,"id":800101,"amount":3}])"));
    EXPECT_EQ(gift["sender"]["nickname"], config.operatorSenderNickname);
    EXPECT_NE(gift["sender"]["userIcon"]["code"], 0) << "the game drops mail whose sender has no icon";

    // The same body of type and mail id serves for reading and for deleting.
    Json read{{"type", 2}, {"mailId", gift["id"]}};
    // Somebody else's mail gets the same 9 as mail already deleted. These two attempts come before
    // the owner's, whose success then shows that they removed nothing.
    EXPECT_EQ(Post("/game/mailbox/read", read, other.token)["code"], 9) << "another player's mail";
    EXPECT_EQ(Post("/game/mailbox/delete", read, other.token)["code"], 9);
    ASSERT_EQ(Post("/game/mailbox/read", read, player.token)["code"], 1);
    EXPECT_EQ(Mailbox(player)["gift"][1]["isRead"], true);
    ASSERT_EQ(Post("/game/mailbox/delete", read, player.token)["code"], 1);
    EXPECT_EQ(Mailbox(player)["gift"].size(), 1u);
    EXPECT_EQ(Post("/game/mailbox/delete", read, player.token)["code"], 9);
    // The mail exists, but a type sent as text is malformed, so the answer is 5 and not 9. The
    // same goes for a body without a mail id.
    EXPECT_EQ(Post("/game/mailbox/read", Json{{"type", "2"}, {"mailId", advert["id"]}}, player.token)["code"], 5);
    EXPECT_EQ(Post("/game/mailbox/read", Json{{"type", 3}}, player.token)["code"], 5);
}

// The operator chooses the sender's icon and the time of sending; the age counts from that time, so a mail sent as
// six days old expires a day later and one sent as eight days old is removed at once.
TEST_F(MailApiTest, TheOperatorChoosesTheSendersIconAndTheTimeOfSending) {
    Player player = SignUp("player-1", "Rose");
    const std::int64_t sixDaysAgo = StartMs - 6 * DayMs;
    ASSERT_EQ(Operator({"--db", dbPath, "--to", "Rose", "--kind", "notice", "--message", "Old news", "--sender-icon",
                        "401:401001", "--created-at", std::to_string(sixDaysAgo)}),
              0);
    ASSERT_EQ(Operator({"--db", dbPath, "--to", "Rose", "--kind", "notice", "--message", "Too old",
                        "--created-at=" + std::to_string(StartMs - 8 * DayMs)}),
              0);
    ASSERT_EQ(Operator({"--db", dbPath, "--to", "Rose", "--kind", "notice", "--message", "Fresh"}), 0);

    Json box = Mailbox(player);
    // Three notices were sent and two remain. The command still ended with 0 for the one that was
    // already too old.
    ASSERT_EQ(box["message"].size(), 2u) << box.dump();
    const Json& fresh = box["message"][0];
    const Json& old = box["message"][1];
    EXPECT_EQ(fresh["message"], "Fresh");
    EXPECT_EQ(fresh["createdAt"], StartMs);
    EXPECT_EQ(fresh["sender"]["userIcon"],
              (Json{{"code", config.operatorSenderIconCode}, {"id", config.operatorSenderIconId}}));
    EXPECT_EQ(old["message"], "Old news");
    EXPECT_EQ(old["createdAt"], sixDaysAgo);
    EXPECT_EQ(old["sender"]["userIcon"], (Json{{"code", 401}, {"id", 401001}}));
    EXPECT_EQ(old["sender"]["nickname"], config.operatorSenderNickname) << "only the icon is chosen";

    // The old notice was dated six days before StartMs, so it is now exactly seven days old and
    // gone, while the fresh one is one day old. Assigning to box ends the use of the references
    // taken above.
    nowMs = StartMs + DayMs;
    box = Mailbox(player);
    ASSERT_EQ(box["message"].size(), 1u);
    EXPECT_EQ(box["message"][0]["message"], "Fresh");
}

TEST_F(MailApiTest, MailExpiresSevenDaysAfterItWasCreated) {
    Player player = SignUp("player-1", "Rose");
    ASSERT_EQ(Operator({"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", "101:1:1"}), 0);
    std::string mailId = Mailbox(player)["gift"][0]["id"];

    // The last millisecond in which the mail is still listed; at an age of exactly seven days it
    // is gone.
    nowMs = StartMs + 7 * DayMs - 1;
    EXPECT_EQ(Mailbox(player)["gift"].size(), 1u);
    nowMs = StartMs + 7 * DayMs;
    // Reading comes before listing on purpose: the read has to refuse expired mail by itself,
    // without a listing having cleared it away first.
    EXPECT_EQ(Post("/game/mailbox/read", Json{{"type", 2}, {"mailId", mailId}}, player.token)["code"], 9);
    EXPECT_EQ(Mailbox(player)["gift"], Json::array());
    // Gone for good: moving the clock back does not bring it back.
    nowMs = StartMs;
    EXPECT_EQ(Mailbox(player)["gift"], Json::array());
}

TEST_F(MailApiTest, TheOperatorCommandRefusesBadArguments) {
    SignUp("player-1", "Rose");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
    };
    // The expected code is the command's exit code: 0 for done or help, 1 for a player who does
    // not exist, 2 for bad arguments. The large numbers are 2^32 plus a small one: 4294967397 is
    // 4294967296 + 101, so cutting it to 32 bits would turn it into the valid code 101. A value
    // that starts with two dashes needs the joined form, since after a space it counts as the next
    // option.
    std::vector<Case> cases = {
        {"nothing", {}, 2},
        {"no database", {"--to", "Rose", "--kind", "gift", "--item", "101:1:1"}, 2},
        {"no recipient", {"--db", dbPath, "--kind", "gift", "--item", "101:1:1"}, 2},
        {"unknown kind", {"--db", dbPath, "--to", "Rose", "--kind", "box", "--item", "101:1:1"}, 2},
        {"gift without items", {"--db", dbPath, "--to", "Rose", "--kind", "gift"}, 2},
        {"item of two parts", {"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", "101:1"}, 2},
        {"item of four parts", {"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", "101:1:1:1"}, 2},
        {"zero amount", {"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", "101:1:0"}, 2},
        {"code past 32 bits", {"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", "4294967397:1:1"}, 2},
        {"unknown option", {"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", "101:1:1", "--from", "x"}, 2},
        {"option without value", {"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item"}, 2},
        {"option without value before another", {"--db", dbPath, "--to", "--kind", "gift", "--item", "101:1:1"}, 2},
        {"empty joined value", {"--db", dbPath, "--to=", "--kind", "gift", "--item", "101:1:1"}, 2},
        {"unknown option, joined",
         {"--db", dbPath, "--to", "Rose", "--kind", "gift", "--item", "101:1:1", "--from=x"},
         2},
        {"a stray word", {"--db", dbPath, "--to", "Rose", "--kind", "notice", "hello"}, 2},
        {"unknown player", {"--db", dbPath, "--to", "Nobody", "--kind", "gift", "--item", "101:1:1"}, 1},
        {"notice without items", {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--message", "hello"}, 0},
        {"every option joined", {"--db=" + dbPath, "--to=Rose", "--kind=gift", "--item=101:1:1", "--title=Hi"}, 0},
        {"a message that starts with dashes",
         {"--db", dbPath, "--to", "Rose", "--kind=notice", "--message=-- hi --"},
         0},
        {"help", {"--db", dbPath, "--help"}, 0},
        {"sender icon 0:0", {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--sender-icon", "0:0"}, 2},
        {"sender icon of id 0", {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--sender-icon", "601:0"}, 2},
        {"sender icon of an item kind",
         {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--sender-icon", "101:1"},
         2},
        {"sender icon of one part", {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--sender-icon", "601"}, 2},
        {"sender icon of three parts",
         {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--sender-icon", "601:1:1"},
         2},
        {"sender icon id past 32 bits",
         {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--sender-icon", "601:4294967297"},
         2},
        {"creation time not a number", {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--created-at", "1e3"}, 2},
        {"creation time below 0", {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--created-at=-1"}, 2},
        {"creation time ahead of now",
         {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--created-at", std::to_string(StartMs + 1)},
         2},
        {"creation time now, a dress icon",
         {"--db", dbPath, "--to", "Rose", "--kind", "notice", "--created-at", std::to_string(StartMs), "--sender-icon",
          "402:402001"},
         0},
    };
    // The cases share one database, and those that end with 0 and are not help really send mail to
    // Rose.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string printed;
        std::string complained;
        EXPECT_EQ(Operator(c.args, &printed, &complained), c.code);
        // Only bad arguments are checked for their text; an unknown player is judged by the exit
        // code alone.
        if (c.code == 2) {
            EXPECT_NE(complained.find("usage: petaltown-server"), std::string::npos) << "the usage goes to stderr";
            EXPECT_EQ(printed, "");
        }
    }
    std::string usage;
    // Help that was asked for is a success, needs no --db and is printed to stdout.
    ASSERT_EQ(Operator({"-h"}, &usage), 0);
    EXPECT_NE(usage.find("usage: petaltown-server"), std::string::npos);
    // Lily signs up only now and finds no gifts, although a case above has just sent one to Rose.
    Player rose = SignUp("player-2", "Lily");
    EXPECT_EQ(Mailbox(rose)["gift"], Json::array());
}

} // namespace
