/*
 * Plays the mailbox popup by clicks against a scripted HTTP server on the loopback address,
 * checking that rewards and removed rows follow the server's answer and not the click itself. The
 * fixture fixes the clock, starts the play scene and points the settings at the server, whose
 * replies come from a peer holding the mail lists and result codes. Tests fill the peer under its
 * mutex before opening the popup. After a click they pump until nothing is waiting, then run the
 * transition before counting panels. The text helpers are tested directly, without requests.
 */
#include "PlayUITestFixture.h"
#include "data/LoopbackHttpServer.h"

#include "game/data/DBHandler.h"
#include "game/scenes/MailHandler.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/tables/TableContainer.h"
#include "game/ui/mail/UIGiftScrollerController.h"
#include "game/ui/mail/UIMailPopup.h"
#include "game/ui/mail/UIMessagePopup.h"
#include "game/ui/mail/UIMessageScrollerCell.h"
#include "game/ui/mail/UIMessageScrollerController.h"

#include "engine/time/WallClock.h"
#include "engine/ui/RichText.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kNowSec = 1'800'000'000;
// Mail creation times are in milliseconds while the clock source takes seconds, so both forms
// derive from one value and cannot drift apart.
constexpr std::int64_t kNowMs = kNowSec * 1000;
constexpr std::int64_t kHourMs = 60LL * 60 * 1000;
constexpr const char* kMailPopupPopup = "PlayCanvas/MailPopup/Frame/Body";
constexpr const char* kMessage = "PlayCanvas/MessagePopup/Frame/Body";

// One mail as the server would list it. The strings go into the JSON unescaped, so id and message
// must not contain quotes or backslashes. The items field holds ready-made JSON objects, comma
// separated, and an empty one gives an empty array.
struct Mail {
    std::string id;
    int type = 2;
    bool isRead = false;
    std::string message;
    std::string items;
    // Age relative to the fixed now: the default of one hour gives a createdAt of 1799996400000.
    std::int64_t ageMs = kHourMs;
    std::string Json() const {
        return R"({"id":")" + id + R"(","createdAt":)" + std::to_string(kNowMs - ageMs) + R"(,"isRead":)" +
               (isRead ? "true" : "false") + R"(,"message":")" + message +
               R"(","sender":{"id":"S1","nickname":"<b>Op</b>","userIcon":{"code":601,"id":601001}},"type":)" +
               std::to_string(type) + R"(,"items":[)" + items + "]}";
    }
};

// The scripted mailbox: a delete removes the mail, a read marks it read, each answered with `deleteCode` and
// `readCode`.
struct MailPeer {
    std::mutex mutex;
    std::vector<Mail> gifts;
    std::vector<Mail> messages;
    // With 1 the peer carries out the request. Another value leaves its lists untouched and is
    // only reported back, still under HTTP status 200.
    int deleteCode = 1;
    int readCode = 1;

    LoopbackHttpServer::Reply Answer(const LoopbackHttpServer::Request& request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (request.path == "/api/v1/game/mailbox/list") {
            std::string g, m;
            for (const Mail& mail : gifts)
                g += (g.empty() ? "" : ",") + mail.Json();
            for (const Mail& mail : messages)
                m += (m.empty() ? "" : ",") + mail.Json();
            return {200, R"({"code":1,"message":"","data":{"gift":[)" + g + R"(],"message":[)" + m + "]}}"};
        }
        // Cuts the id out of the request body by text search, which relies on compact JSON with no
        // space after the colon. A body without the field gives an empty id, which matches none of
        // the mails used here.
        const auto idOf = [&] {
            const std::size_t at = request.body.find("\"mailId\":\"");
            if (at == std::string::npos)
                return std::string();
            // The searched text is 10 characters long. For {"mailId":"g1"} it is found at 1, the
            // id starts at 11 and the closing quote is at 13, leaving the two characters g1.
            const std::size_t start = at + 10;
            return request.body.substr(start, request.body.find('"', start) - start);
        };
        if (request.path == "/api/v1/game/mailbox/delete") {
            if (deleteCode == 1) {
                const std::string id = idOf();
                // The request carries just an id, so both lists are searched; ids must be unique
                // across them.
                std::erase_if(gifts, [&](const Mail& mail) { return mail.id == id; });
                std::erase_if(messages, [&](const Mail& mail) { return mail.id == id; });
            }
            return {200, R"({"code":)" + std::to_string(deleteCode) + R"(,"message":""})"};
        }
        if (request.path == "/api/v1/game/mailbox/read") {
            if (readCode == 1)
                for (Mail& mail : messages)
                    mail.isRead = mail.isRead || mail.id == idOf();
            return {200, R"({"code":)" + std::to_string(readCode) + R"(,"message":""})"};
        }
        // Other requests the game sends get a plain success, so they do not disturb the test with
        // errors.
        return {200, R"({"code":1,"message":""})"};
    }
};

const std::string kCoins = R"({"code":101,"id":1,"amount":250})";

class UIMailPopupTest : public PlayUITest {
protected:
    // The order matters: the clock is fixed before the scene loads, and the start's panels are
    // closed before the server exists. The login flag is set last, once address and token are in
    // place.
    void SetUp() override {
        PlayUITest::SetUp();
        engine::WallClock::SetSource(
            [] { return std::chrono::system_clock::time_point{std::chrono::seconds{kNowSec}}; });
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseEverything();
        server = std::make_unique<LoopbackHttpServer>(
            [this](const LoopbackHttpServer::Request& request) { return peer.Answer(request); });
        ASSERT_TRUE(server->IsListening());
        AppSettingContainer* settings = Data().Settings();
        settings->system.developOnly = true;
        // The port is known only once the server runs. The /api/v1 ending is the first part of the
        // paths the peer compares.
        settings->system.developServerURL = "http://127.0.0.1:" + std::to_string(server->Port()) + "/api/v1";
        Vantor::Network::APIConnector::Instance()->SetAccessToken("token-1");
        Data().SetServerLogined(true);
        logLines.clear();
    }
    void TearDown() override {
        // The server's callback uses the peer and this fixture, so it goes first, before the scene
        // is taken down.
        server.reset();
        engine::WallClock::ResetSource();
        PlayUITest::TearDown();
    }
    void CloseEverything() {
        CloseTheStartsPanels();
        // Tests count open panels, so they must start from zero.
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }
    static bool Pump(const std::function<bool()>& done) { return LoopbackHttpServer::Pump(done, 600); }
    static bool Waiting() { return CommonUIManager::Instance()->IsWaiting(); }
    // Dereferences the lookup directly, so the popup must already have been built, as Open does.
    static UIGiftScrollerController& Gifts() {
        return *FindPath("PlayCanvas/MailPopup/Frame/Body/GiftList")->GetComponent<UIGiftScrollerController>();
    }
    static UIMessageScrollerController& Messages() {
        return *FindPath("PlayCanvas/MailPopup/Frame/Body/MessageList")->GetComponent<UIMessageScrollerController>();
    }
    static std::int64_t Coins() { return Data().Storages()->Currency().GetAmount(Managed::CurrencyCode::Coin); }
    // Opens the popup through its entry and waits for the gift list.
    void Open() {
        Hub().OpenMailPopup({});
        RunTransition();
        ASSERT_TRUE(Pump([] { return !Waiting(); }));
        RunTransition();
    }
    // Counts over the server's whole request log, which starts anew with each test's server.
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : server->Requests())
            n += request.path == "/api/v1/game/mailbox/" + path ? 1 : 0;
        return n;
    }

    MailPeer peer;
    std::unique_ptr<LoopbackHttpServer> server;
};

TEST_F(UIMailPopupTest, AGiftIsCollectedByAClickOnlyAfterTheServerDeletedIt) {
    struct Case {
        const char* name;
        int deleteCode;
        std::int64_t gained;
        bool listedAfter;
        bool duplicated;
    };
    // Code 1 pays 250 coins and removes the row; 9 pays nothing and keeps it. Code 12 also marks
    // the player's data as duplicated. Nothing in the loop clears that mark, so this case must
    // stay last: the others expect it unset.
    for (const Case& c : std::vector<Case>{
             {"deleted", 1, 250, false, false}, {"refused", 9, 0, true, false}, {"older login", 12, 0, true, true}}) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> lock(peer.mutex);
            peer.gifts = {Mail{"g1", 2, false, "A box", kCoins}};
            peer.deleteCode = c.deleteCode;
        }
        Open();
        ASSERT_EQ(Gifts().Rows().size(), 1u);
        const std::int64_t before = Coins();
        ASSERT_TRUE(Click(std::string(kMailPopupPopup) + "/GiftList/Scroller/Content/Cell 0/Collect"));
        ASSERT_TRUE(Pump([] { return !Waiting(); }));
        RunTransition();
        EXPECT_EQ(Coins() - before, c.gained);
        if (!c.duplicated) {
            // Two panels are the mail popup plus the reward popup; one is the mail popup alone.
            EXPECT_EQ(Hub().NumberOpenPanels(), c.gained > 0 ? 2 : 1) << "the reward popup shows what was gained";
        }
        ASSERT_TRUE(Pump([&] { return Gifts().Rows().size() == (c.listedAfter ? 1u : 0u) && !Waiting(); }));
        EXPECT_EQ(Data().DBHandler()->IsDuplicated(), c.duplicated);
        CloseEverything();
    }
}

TEST_F(UIMailPopupTest, AMessageIsReadOnceAndDeletedByClicks) {
    {
        std::lock_guard<std::mutex> lock(peer.mutex);
        peer.messages = {Mail{"m1", 3, false, "[b]Hi[/b] <i>there</i>", kCoins}};
    }
    Open();
    ASSERT_TRUE(Click(std::string(kMailPopupPopup) + "/Tabs/Tab 1"));
    // Not waiting could already be true before the request has begun, so the rows are awaited too.
    // The read below is awaited through its request count for the same reason.
    ASSERT_TRUE(Pump([] { return !Waiting() && !Messages().Rows().empty(); }));
    RunTransition();
    const std::int64_t before = Coins();
    ASSERT_TRUE(Click(std::string(kMailPopupPopup) + "/MessageList/Scroller/Content/Cell 0/Open"));
    ASSERT_TRUE(Pump([this] { return !Waiting() && RequestsTo("read") > 0; }));
    RunTransition();
    EXPECT_EQ(Coins() - before, 250) << "gained once the server marked it read";
    const auto* content = FindPath(std::string(kMessage) + "/Content")->GetComponent<engine::Text>();
    EXPECT_EQ(content->text(), engine::RichText::Escape("[b]Hi[/b] <i>there</i>")) << "shown literally";
    Hub().CloseLastOpenedPanel(); // the reward popup
    RunTransition();
    ASSERT_TRUE(Click(std::string(kMessage) + "/Delete"));
    ASSERT_TRUE(Pump([] { return !Waiting(); }));
    RunTransition();
    ASSERT_TRUE(Pump([] { return !Waiting() && Messages().Rows().empty(); }));
    EXPECT_EQ(RequestsTo("delete"), 1u);
    EXPECT_TRUE(FindPath(std::string(kMailPopupPopup) + "/Empty")->activeSelf());
}

TEST_F(UIMailPopupTest, TimeLeftAndPreviewTexts) {
    // The unit words come from the game's table, so the expectations hold in whichever language is
    // selected.
    const std::string day = Data().Tables()->LocalData().Day();
    const std::string hour = Data().Tables()->LocalData().Hour();
    const std::int64_t dayMs = 24 * kHourMs;
    // Mail lasts seven days, or 168 hours. At an age of 167 hours one hour is left, giving 0 days
    // 1 hour.
    EXPECT_EQ(UIMailPopup::ExpirateText(kNowMs - (7 * dayMs - kHourMs), kNowMs), "0" + day + " 1" + hour);
    // Half an hour old leaves 167.5 hours: 6 days and 23.5 hours, with the half hour dropped.
    EXPECT_EQ(UIMailPopup::ExpirateText(kNowMs - kHourMs / 2, kNowMs), "6" + day + " 23" + hour);
    // Ten characters are the limit that still fits whole; the eleventh brings the cut and the
    // dots.
    EXPECT_EQ(UIMessageScrollerCell::Preview("abcdefghij"), "abcdefghij");
    EXPECT_EQ(UIMessageScrollerCell::Preview("abcdefghijk"), "abcdefghij...");
    // The limit counts characters, not bytes. Each of these syllables takes three bytes in UTF-8,
    // so a cut after ten bytes would split the fourth.
    EXPECT_EQ(UIMessageScrollerCell::Preview("가나다라마바사아자차카"), "가나다라마바사아자차...");
}

} // namespace
