/*
 * Checks the server's friend, visit and mail answers through the game's own connector, and the
 * operator's mail command through a second run of the server program. The record types state which
 * keys and types the game reads; ReadExactly holds an answer element against them, and ReadList
 * and Mailbox build on it. Who is calling depends on the token set last on the shared connector,
 * so the helpers put Alice's back and the tests switch with As. Result codes are compared one by
 * one, and many checks depend on what earlier steps left on the server.
 */
#include "IntegrationFixture.h"

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Identity.h"
#include "vantor/Managed/Item.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace {

using MailType = Vantor::Network::APIConnector::MailType;
using MailItem = Vantor::Network::APIConnector::MailItem;

// The records the game's friend and mail screens read from these answers, with the keys and types they read.
struct FriendEntry {
    std::string id;
    std::string nickname;
    // Floating-point here, whereas the other two player records use an integer: the friend list
    // sends the experience as a floating-point number.
    double exp = 0;
    Managed::Identity userIcon;
    ENGINE_RECORD(FriendEntry, id, nickname, exp, userIcon)
};
struct UserEntry {
    std::string id;
    std::string nickname;
    std::int64_t exp = 0;
    Managed::Identity userIcon;
    ENGINE_RECORD(UserEntry, id, nickname, exp, userIcon)
};
struct SearchEntry {
    std::string id;
    std::string nickname;
    std::int64_t exp = 0;
    Managed::Identity userIcon;
    // Only the search answer carries this key, which is why it has a record of its own.
    bool isFriend = false;
    ENGINE_RECORD(SearchEntry, id, nickname, exp, userIcon, isFriend)
};
struct MailSender {
    std::string id;
    std::string nickname;
    Managed::Identity userIcon;
    ENGINE_RECORD(MailSender, id, nickname, userIcon)
};
// One mail as the mailbox lists it. The sender and the items are nested records, read along with
// it in the same strict mode.
struct MailFormat {
    std::string id;
    std::int64_t createdAt = 0;
    bool isRead = false;
    std::string message;
    MailSender sender;
    MailType type = MailType::Notice;
    std::vector<Managed::Item> items;
    ENGINE_RECORD(MailFormat, id, createdAt, isRead, message, sender, type, items)
};
struct MailInfo {
    std::vector<MailFormat> gift;
    std::vector<MailFormat> message;
    ENGINE_RECORD(MailInfo, gift, message)
};

// The keys come in the order in which the object iterates them; ReadExactly sorts them, while
// Mailbox compares them as they come.
std::vector<std::string> KeysOf(const engine::JsonValue& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Reads one answer element as the game's record, strictly, after checking that it has exactly the record's keys.
template <class T> T ReadExactly(const engine::JsonValue& element) {
    // Writing out a default record yields its key names, so the expected list follows the record
    // by itself when a field is added. For MailSender it is id, nickname and userIcon; an answer
    // with a further exp key, or without userIcon, fails. Only the top level is compared here.
    const engine::JsonValue written = engine::JsonValue::parse(engine::Json::ToJson(T{}));
    std::vector<std::string> expected = KeysOf(written);
    std::vector<std::string> actual = KeysOf(element);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    // EXPECT is used because ASSERT cannot leave a function that returns a value. After a mismatch
    // the test carries on with whatever could be read.
    EXPECT_EQ(actual, expected) << element.dump();
    engine::JsonResult<T> read = engine::Json::FromJsonValue<T>(element, engine::JsonMode::Strict);
    EXPECT_TRUE(read.ok()) << element.dump();
    return read.value;
}

// Data that is not an array is recorded as a failure and gives an empty list, so callers have to
// check the size before they index.
template <class T> std::vector<T> ReadList(const engine::JsonValue& data) {
    std::vector<T> list;
    EXPECT_TRUE(data.is_array()) << data.dump();
    if (data.is_array())
        for (const engine::JsonValue& element : data)
            list.push_back(ReadExactly<T>(element));
    return list;
}

// The system clock is needed because the value is compared with mail times counted from the Unix
// epoch; a steady clock has no such fixed origin.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class SocialMailTest : public IntegrationTest {
protected:
    // The game's player "Alice", her friend "Bora" (who stored a profile with some experience) and "Chul", whom
    // neither knows. The connector is left holding Alice's token.
    void SetUpPlayers() {
        game = std::make_unique<Game>(BuildGame());
        bora = SignUpPlayer(*game->connector, "Bora");
        UserStorage::StorageData profile;
        profile.nickname = "Bora";
        profile.exp = 1234;
        profile.userIcon = Managed::Identity(static_cast<Managed::Code>(601), 601002);
        ASSERT_EQ(CodeOf(Await(
                      game->connector->SetMultipleStorageData({StorageType::User}, {engine::Json::ToJson(profile)}))),
                  Success);
        chul = SignUpPlayer(*game->connector, "Chul");
        ASSERT_TRUE(SignUp(*game, "Alice"));
    }

    // The asking and the accepting side must be different players, so the token changes in
    // between: Alice asks, Bora accepts, and Alice's token is put back at the end.
    void BefriendAliceAndBora() {
        As(game->token);
        ASSERT_EQ(CodeOf(Await(game->connector->SendFriendRequest(bora.id))), Success);
        As(bora.token);
        ASSERT_EQ(CodeOf(Await(game->connector->ResponseFriendRequest(AliceId(), true))), Success);
        As(game->token);
    }

    void As(const std::string& token) { game->connector->SetAccessToken(token); }
    std::string AliceId() const { return game->login.UserId(); }

    // Takes the gift from the game's own settings, so the tests follow a changed configuration
    // instead of repeating its numbers.
    std::vector<MailItem> VisitingGift() const {
        std::vector<MailItem> items;
        for (const Managed::Item& item : game->settings->Play().visitingGifts)
            items.push_back(MailItem::FromItem(item));
        return items;
    }

    // Fetches the mailbox of the player whose token is set, not always Alice's. A missing answer
    // is recorded as a failure and gives empty lists.
    MailInfo Mailbox() {
        auto answer = Await(game->connector->GetMailBox());
        EXPECT_EQ(CodeOf(answer), Success);
        if (!answer)
            return {};
        std::vector<std::string> keys = KeysOf(answer->data);
        EXPECT_EQ(keys, (std::vector<std::string>{"gift", "message"})) << answer->data.dump();
        MailInfo info;
        // The empty array as default means a missing key shows up as the key mismatch above, with
        // the rest of the check still running.
        info.gift = ReadList<MailFormat>(answer->data.value("gift", engine::JsonValue::array()));
        info.message = ReadList<MailFormat>(answer->data.value("message", engine::JsonValue::array()));
        return info;
    }

    // Runs the server program's mail command on the test's database while the server itself is up,
    // and waits for it to end. The result is the command's exit status, or -1 when it could not
    // run or took too long.
    int Operator(const std::vector<std::string>& args) {
        std::vector<std::string> words{"mail", "--db", dbPath};
        words.insert(words.end(), args.begin(), args.end());
        return ServerProcess::RunOnce(PETALTOWN_SERVER_EXE, words);
    }

    std::unique_ptr<Game> game;
    Player bora;
    Player chul;
};

TEST_F(SocialMailTest, FriendRequestAcceptListSearchAndVisit) {
    SetUpPlayers();
    ASSERT_EQ(CodeOf(Await(game->connector->SendFriendRequest(bora.id))), Success);
    EXPECT_EQ(CodeOf(Await(game->connector->SendFriendRequest(bora.id))), 11) << "one open request at a time";
    EXPECT_EQ(CodeOf(Await(game->connector->SendFriendRequest(AliceId()))), 11) << "no request to oneself";
    // The id names the player whose request is being answered. Alice sent one to Bora but has none
    // from her, so there is nothing to accept.
    EXPECT_EQ(CodeOf(Await(game->connector->ResponseFriendRequest(bora.id, true))), NotExistData)
        << "the asking player cannot answer their own request";

    // From here Bora is calling: she sees Alice's request, accepts it, and finds her list empty
    // because accepting used the request up.
    As(bora.token);
    auto waiting = Await(game->connector->GetFriendRequestList());
    ASSERT_EQ(CodeOf(waiting), Success);
    std::vector<UserEntry> requests = ReadList<UserEntry>(waiting->data);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, AliceId());
    EXPECT_EQ(requests[0].nickname, "Alice");
    // Alice never stored an icon in this test, yet the request must still carry one with a code
    // other than zero.
    EXPECT_NE(static_cast<int>(requests[0].userIcon.code), 0);
    ASSERT_EQ(CodeOf(Await(game->connector->ResponseFriendRequest(AliceId(), true))), Success);
    auto emptied = Await(game->connector->GetFriendRequestList());
    ASSERT_TRUE(emptied);
    EXPECT_TRUE(emptied->data.empty());

    // Both sides list each other, with the experience as a floating-point number.
    auto borasFriends = Await(game->connector->GetFriendList());
    ASSERT_EQ(CodeOf(borasFriends), Success);
    ASSERT_EQ(ReadList<FriendEntry>(borasFriends->data).size(), 1u);
    EXPECT_EQ(ReadList<FriendEntry>(borasFriends->data)[0].id, AliceId());
    // Back to Alice, to look at the same friendship from the other side.
    As(game->token);
    auto friends = Await(game->connector->GetFriendList());
    ASSERT_EQ(CodeOf(friends), Success);
    std::vector<FriendEntry> list = ReadList<FriendEntry>(friends->data);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, bora.id);
    EXPECT_EQ(list[0].nickname, "Bora");
    // Looks at the raw JSON number, since the record's field is a double whatever form the number
    // was sent in.
    EXPECT_TRUE(friends->data[0]["exp"].is_number_float()) << friends->data.dump();
    EXPECT_DOUBLE_EQ(list[0].exp, 1234.0) << "the experience of the uploaded profile";
    // The icon id that SetUpPlayers stored in Bora's profile, so the entry reflects the upload and
    // not a default.
    EXPECT_EQ(list[0].userIcon.id, 601002);

    // Search and recommendations.
    struct SearchCase {
        const char* nickname;
        int code;
        bool isFriend;
    };
    // Bora is found as a friend and Chul as a stranger. Searching for one's own nickname gets the
    // same code 10 as a name nobody has.
    for (const SearchCase& c : std::vector<SearchCase>{
             {"Bora", Success, true}, {"Chul", Success, false}, {"Nobody", 10, false}, {"Alice", 10, false}}) {
        SCOPED_TRACE(c.nickname);
        auto found = Await(game->connector->SearchFriendList(c.nickname));
        ASSERT_EQ(CodeOf(found), c.code);
        if (c.code == Success) {
            SearchEntry entry = ReadExactly<SearchEntry>(found->data);
            EXPECT_EQ(entry.nickname, c.nickname);
            EXPECT_EQ(entry.isFriend, c.isFriend);
        }
    }
    auto recommended = Await(game->connector->GetRecommmendFriendCandidates());
    ASSERT_EQ(CodeOf(recommended), Success);
    std::set<std::string> candidates;
    for (const UserEntry& entry : ReadList<UserEntry>(recommended->data)) {
        candidates.insert(entry.id);
        // What the game shows: a nickname, an icon and no negative experience.
        EXPECT_FALSE(entry.nickname.empty());
        EXPECT_NE(static_cast<int>(entry.userIcon.code), 0);
        EXPECT_GE(entry.exp, 0);
    }
    // Of the three players Alice is the caller and Bora her friend, so Chul alone is left.
    // Comparing whole sets also catches an additional candidate.
    EXPECT_EQ(candidates, std::set<std::string>{chul.id}) << "neither oneself nor a friend";

    // A friend may be visited; a stranger may not, and the copies never show the earlier visit.
    ASSERT_EQ(LoadHost(*game, bora.id), std::optional<bool>(true));
    EXPECT_EQ(game->storages->HostUser().Nickname(), "Bora");
    EXPECT_EQ(game->storages->HostUser().Exp(), 1234);
    EXPECT_EQ(game->storages->User().Nickname(), "Alice") << "the player's own profile is untouched";
    // The host nickname from the start-up data. After Chul's visit is refused the host copy must
    // show this again, not "Bora" from the visit before.
    const std::string startNickname = game->storages->StartupData().HostUser().nickname;
    EXPECT_EQ(LoadHost(*game, chul.id), std::optional<bool>(false));
    EXPECT_EQ(game->storages->HostUser().Nickname(), startNickname);
    EXPECT_TRUE(Logged("DBHandler::LoadHostDataFromDB: Host DB 받아오기 실패. hostID(" + chul.id + ")"));
    // Sent as a plain request so that a category outside a visit can be named. Bora is still a
    // friend here and her visit worked, so the refusal is about the category, not the
    // relationship.
    EXPECT_EQ(RawGet("/game/data/multiple/fetch", {{"categories", "Currency"}, {"uuid", bora.id}}, game->token)["code"],
              Unauthorized)
        << "a friend sees only what a visit shows";

    // After the friendship ends the visit is refused too.
    ASSERT_EQ(CodeOf(Await(game->connector->Unfriend(bora.id))), Success);
    // The first call ended the friendship for good, so repeating it finds nothing to end.
    EXPECT_EQ(CodeOf(Await(game->connector->Unfriend(bora.id))), NotExistData);
    // The same call succeeded earlier in this test; only the friendship has changed since.
    EXPECT_EQ(LoadHost(*game, bora.id), std::optional<bool>(false));
    auto none = Await(game->connector->GetFriendList());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->data.empty());
}

// Sends ten mails from Alice, of which exactly one may be accepted, and then checks both the
// recipient's and the stranger's mailbox for what was really stored.
TEST_F(SocialMailTest, AVisitingGiftGoesOnlyToAFriendOncePerDayAndOnlyAsTheConfiguredGift) {
    SetUpPlayers();
    BefriendAliceAndBora();
    const std::vector<MailItem> gift = VisitingGift();
    ASSERT_FALSE(gift.empty());
    std::vector<MailItem> moreThanTheGift = gift;
    // One unit above the configured amount, the smallest excess possible. This also relies on the
    // gift having a first item, hence the check before it.
    moreThanTheGift[0].amount += 1;
    std::vector<MailItem> giftAndMore = gift;
    // The configured gift complete, plus one more item with the same code and the next id, so that
    // the addition alone is the reason for refusal.
    giftAndMore.push_back(MailItem{1, gift[0].code, gift[0].id + 1});

    struct Case {
        const char* name;
        MailType type;
        std::string recipient;
        std::vector<MailItem> items;
        int code;
    };
    // In this order: the refusals leave the day's one gift unspent.
    const std::vector<Case> cases{
        {"to a stranger", MailType::Notice, chul.id, gift, Unauthorized},
        {"to oneself", MailType::Notice, AliceId(), gift, Unauthorized},
        {"to no account", MailType::Notice, "nobody", gift, Unauthorized},
        {"more than the gift", MailType::Notice, bora.id, moreThanTheGift, Unauthorized},
        {"the gift and more", MailType::Notice, bora.id, giftAndMore, Unauthorized},
        {"no items", MailType::Notice, bora.id, {}, Unauthorized},
        {"as a gift mail", MailType::AdBox, bora.id, gift, Unauthorized},
        {"as an advert gift", MailType::AdGift, bora.id, gift, Unauthorized},
        {"the visiting gift", MailType::Notice, bora.id, gift, Success},
        {"the same gift again today", MailType::Notice, bora.id, gift, Unauthorized},
    };
    // Eight refusals come first, then the accepted gift, then its repetition. If a refused mail
    // used up the daily limit, the ninth case would fail, and if an accepted one did not, the
    // tenth would.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeOf(Await(game->connector->SendMail(c.type, c.recipient, "hello", c.items))), c.code);
    }

    // The limit is per sender and recipient: Bora may still send hers.
    As(bora.token);
    // The pair of players is the same as in the accepted case but the direction is reversed, so a
    // limit kept per pair would refuse this.
    EXPECT_EQ(CodeOf(Await(game->connector->SendMail(MailType::Notice, AliceId(), "thanks", gift))), Success);
    // Bora's token is still set, so this is her mailbox and does not contain the mail she has just
    // sent.
    MailInfo borasBox = Mailbox();
    EXPECT_TRUE(borasBox.gift.empty());
    // One mail after ten attempts shows that the refused ones left nothing behind, which their
    // result codes alone would not.
    ASSERT_EQ(borasBox.message.size(), 1u) << "only the accepted gift was stored";
    const MailFormat& mail = borasBox.message[0];
    EXPECT_EQ(mail.type, MailType::Notice);
    EXPECT_EQ(mail.message, "hello");
    EXPECT_FALSE(mail.isRead);
    EXPECT_EQ(mail.sender.id, AliceId());
    EXPECT_EQ(mail.sender.nickname, "Alice");
    // The number of items is checked first because the lines below index into the list.
    ASSERT_EQ(mail.items.size(), gift.size());
    EXPECT_EQ(mail.items[0].amount, gift[0].amount);
    EXPECT_EQ(static_cast<int>(mail.items[0].code), gift[0].code);
    EXPECT_EQ(mail.items[0].id, gift[0].id);

    // The first case was addressed to Chul and refused, so his box must have stayed empty.
    As(chul.token);
    EXPECT_TRUE(Mailbox().message.empty());
}

TEST_F(SocialMailTest, OperatorGiftAppearsInTheMailboxIsReadAndDeleted) {
    SetUpPlayers();
    // Taken before and after the commands, the two times enclose the moment in which the mails
    // were created.
    const std::int64_t before = NowMs();
    // Amounts past 32 bits arrive whole.
    ASSERT_EQ(Operator({"--to", "Alice", "--kind", "gift", "--item", "101:1:5000000000", "--message", "Welcome"}), 0);
    // The recipient may be named by account id as well as by nickname, and a repeated --item adds
    // a second item to the same mail.
    ASSERT_EQ(Operator({"--to", AliceId(), "--kind", "adgift", "--item", "101:1:300", "--item", "801:800301:2"}), 0);
    ASSERT_EQ(Operator({"--to", "Chul", "--kind", "notice", "--item", "101:1:1", "--message", "Not yours"}), 0);
    // An unknown recipient ends with status 1, while an unreadable item or an unknown kind ends
    // with 2. None of the three may store a mail, which the count of two gifts below confirms.
    EXPECT_EQ(Operator({"--to", "Nobody", "--kind", "gift", "--item", "101:1:5"}), 1);
    EXPECT_EQ(Operator({"--to", "Alice", "--kind", "gift", "--item", "not-an-item"}), 2);
    EXPECT_EQ(Operator({"--to", "Alice", "--kind", "treasure", "--item", "101:1:5"}), 2);
    const std::int64_t after = NowMs();

    MailInfo box = Mailbox();
    EXPECT_TRUE(box.message.empty()) << "the notice went to Chul only";
    ASSERT_EQ(box.gift.size(), 2u);
    // Finds a mail by its type, as the order within the list is not assumed. The result must be
    // compared with end() before it is dereferenced.
    const auto find = [&box](MailType type) {
        return std::find_if(box.gift.begin(), box.gift.end(), [type](const MailFormat& m) { return m.type == type; });
    };
    ASSERT_NE(find(MailType::AdBox), box.gift.end());
    ASSERT_NE(find(MailType::AdGift), box.gift.end());
    // The kind "gift" arrives as AdBox and "adgift" as AdGift, and both are listed under gift.
    // These are copies, so they remain usable when the mailbox is fetched again.
    const MailFormat gift = *find(MailType::AdBox);
    const MailFormat advertGift = *find(MailType::AdGift);
    EXPECT_EQ(gift.message, "Welcome");
    ASSERT_EQ(gift.items.size(), 1u);
    EXPECT_EQ(gift.items[0].amount, 5000000000LL);
    EXPECT_EQ(static_cast<int>(gift.items[0].code), 101);
    EXPECT_EQ(gift.items[0].id, 1);
    ASSERT_EQ(advertGift.items.size(), 2u);
    EXPECT_EQ(advertGift.items[1].id, 800301);
    for (const MailFormat& mail : box.gift) {
        SCOPED_TRACE(mail.id);
        EXPECT_FALSE(mail.isRead);
        EXPECT_FALSE(mail.sender.nickname.empty());
        // Unix milliseconds, UTC: within the span in which the commands ran.
        EXPECT_GE(mail.createdAt, before - 1000);
        EXPECT_LE(mail.createdAt, after + 1000);
    }

    ASSERT_EQ(CodeOf(Await(game->connector->ReadMail(MailType::AdBox, gift.id))), Success);
    MailInfo read = Mailbox();
    ASSERT_EQ(read.gift.size(), 2u);
    for (const MailFormat& mail : read.gift)
        EXPECT_EQ(mail.isRead, mail.id == gift.id) << mail.id;

    // Another player can neither read nor delete the mail.
    As(chul.token);
    EXPECT_EQ(CodeOf(Await(game->connector->DeleteMail(MailType::AdBox, gift.id))), NotExistData);
    EXPECT_EQ(CodeOf(Await(game->connector->ReadMail(MailType::AdBox, advertGift.id))), NotExistData);
    EXPECT_EQ(Mailbox().message.size(), 1u);
    As(game->token);

    ASSERT_EQ(CodeOf(Await(game->connector->DeleteMail(MailType::AdBox, gift.id))), Success);
    // Once deleted, the mail can be neither deleted again nor read; both get the code for missing
    // data.
    EXPECT_EQ(CodeOf(Await(game->connector->DeleteMail(MailType::AdBox, gift.id))), NotExistData);
    EXPECT_EQ(CodeOf(Await(game->connector->ReadMail(MailType::AdBox, gift.id))), NotExistData);
    MailInfo left = Mailbox();
    // The advert gift is still there and still unread, so neither Chul's attempt to read it nor
    // the deletion of the other mail has touched it.
    ASSERT_EQ(left.gift.size(), 1u);
    EXPECT_EQ(left.gift[0].id, advertGift.id);
    EXPECT_FALSE(left.gift[0].isRead);
}

} // namespace
