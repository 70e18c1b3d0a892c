/*
 * Runs the mail handler inside a playing scene against a loopback HTTP server, with the wall clock
 * held at one instant. A test gives the scripted peer an answer, starts a request or a poll
 * through the handler, then pumps until a callback or a count event arrives. What it checks comes
 * from two records: the count pairs gathered in raised and the requests the server has kept. The
 * setup order matters, because the handler needs the server's address, a token and a login before
 * it can send.
 */
#include "data/LoopbackHttpServer.h"
#include "scenes/PlaySceneFixture.h"

#include "game/scenes/MailHandler.h"

#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"
#include "vantor/Network/APIConnector.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Serves both to pick the scripted reply and to count requests, so it has to include the /api/v1
// prefix that SetUp puts into the server URL.
constexpr const char* kListPath = "/api/v1/game/mailbox/list";
constexpr std::int64_t kNowSec = 1'800'000'000;
// Mail rows carry milliseconds while the clock source is set in seconds; both derive from kNowSec,
// so a mail's age is exact.
constexpr std::int64_t kNowMs = kNowSec * 1000;
constexpr std::int64_t kHourMs = 60LL * 60 * 1000;
constexpr std::int64_t kDayMs = 24 * kHourMs;

// One mail of the wire, written by hand so that malformed rows can be served.
std::string Mail(const std::string& id, std::int64_t ageMs, bool isRead, int type, const std::string& items,
                 const std::string& icon = R"({"code":601,"id":601001})") {
    // The creation time is now minus the age: with kHourMs it is 1799996400000. The items text is
    // pasted between the brackets as it stands, so an empty string gives an empty array and
    // several items need their own commas.
    return R"({"id":")" + id + R"(","createdAt":)" + std::to_string(kNowMs - ageMs) + R"(,"isRead":)" +
           (isRead ? "true" : "false") + R"(,"message":"hello","sender":{"id":"S1","nickname":"Op","userIcon":)" +
           icon + R"(},"type":)" + std::to_string(type) + R"(,"items":[)" + items + "]}";
}
const std::string kCoins = R"({"code":101,"id":1,"amount":100})";
const std::string kNoCode = R"({"code":0,"id":1,"amount":5})";
const std::string kNoIcon = R"({"code":0,"id":0})";

std::string Mailbox(const std::vector<std::string>& gifts, const std::vector<std::string>& messages) {
    const auto join = [](const std::vector<std::string>& list) {
        std::string out;
        // The comma goes in only once something has been written, so an empty list yields [] and a
        // single entry has no stray separator.
        for (const std::string& entry : list)
            out += (out.empty() ? "" : ",") + entry;
        return out;
    };
    return R"({"code":1,"message":"","data":{"gift":[)" + join(gifts) + R"(],"message":[)" + join(messages) + "]}}";
}

// The scripted peer: every mailbox request gets the current answer.
struct MailServer {
    // Guards reply, which a test replaces through Set while the server's callback copies it in
    // Answer.
    std::mutex mutex;
    // Starts as a valid, empty mailbox, so a test that never calls Set still gets an answer that
    // raises counts.
    LoopbackHttpServer::Reply reply{200, Mailbox({}, {})};
    LoopbackHttpServer::Reply Answer(const LoopbackHttpServer::Request& request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (request.path == kListPath)
            return reply;
        // Requests for other paths get a plain success without data, so the scripted failures and
        // mail lists reach only the mailbox request.
        return {200, R"({"code":1,"message":""})"};
    }
    void Set(LoopbackHttpServer::Reply next) {
        std::lock_guard<std::mutex> lock(mutex);
        reply = std::move(next);
    }
};

class MailHandlerTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        // The source returns the same instant on every call, so a mail aged exactly seven days
        // stays exactly on the limit however long the test runs.
        engine::WallClock::SetSource(
            [] { return std::chrono::system_clock::time_point{std::chrono::seconds{kNowSec}}; });
        LoadPlayScene();
        ASSERT_TRUE(RunUntilPlaying());
        // The callback reaches into peer through this, so the server must not outlive the
        // fixture's members.
        server = std::make_unique<LoopbackHttpServer>(
            [this](const LoopbackHttpServer::Request& request) { return peer.Answer(request); });
        ASSERT_TRUE(server->IsListening());
        AppSettingContainer* settings = Data().Settings();
        ASSERT_NE(settings, nullptr);
        settings->system.developOnly = true;
        // The port is known only once the server is listening, which is why the address is filled
        // in here and not earlier.
        settings->system.developServerURL = "http://127.0.0.1:" + std::to_string(server->Port()) + "/api/v1";
        Vantor::Network::APIConnector::Instance()->SetAccessToken("token-1");
        Data().SetServerLogined(true);
        handler = MailHandler::Instance();
        ASSERT_NE(handler, nullptr);
        // Ends any polling already under way before the subscription is made, so that the tests
        // start from a handler with no poll of its own.
        handler->StopGetFriendRequestListCroutine();
        counts = engine::Subscription(MailHandler::OnUpdateRecieveMail,
                                      [this](int gifts, int messages) { raised.emplace_back(gifts, messages); });
    }
    void TearDown() override {
        // The subscription goes first because its callback writes to raised; the server follows
        // before the base fixture takes the scene down.
        counts = {};
        server.reset();
        engine::WallClock::ResetSource();
        PlaySceneTest::TearDown();
    }

    // Counts from the server's whole record, which is not reset between steps, so callers compare
    // with a running total or with a number taken beforehand.
    std::size_t ListRequests() const {
        std::size_t n = 0;
        for (const auto& request : server->Requests())
            n += request.path == kListPath ? 1 : 0;
        return n;
    }
    // The count is the total size of raised, not the number of new events: after one event,
    // waiting for the next means passing 2.
    bool PumpUntilRaised(std::size_t count) {
        return LoopbackHttpServer::Pump([&] { return raised.size() >= count; });
    }

    // Declared before server, so it is destroyed after it and the server's callback does not lose
    // the object it reads.
    MailServer peer;
    std::unique_ptr<LoopbackHttpServer> server;
    MailHandler* handler = nullptr;
    engine::Subscription counts;
    std::vector<std::pair<int, int>> raised;
};

TEST_F(MailHandlerTest, TheCountsAndTheListLeaveOutTheSameMalformedAndExpiredMail) {
    struct Case {
        const char* name;
        std::vector<std::string> gifts;
        std::vector<std::string> messages;
        int giftAmount;
        int messageAmount;
        // The ids expected in the callback's gift list, in the order the server sent them;
        // giftItems holds the number of items left in each.
        std::vector<std::string> listedGifts;
        std::vector<std::size_t> giftItems;
    };
    // In the second case a read gift still counts but a read message does not, hence 2 and 2. In
    // the last, 7 * kDayMs - kHourMs is 601200000 ms, one hour under the limit of 604800000, so
    // only g2 remains.
    const std::vector<Case> cases{
        {"empty", {}, {}, 0, 0, {}, {}},
        {"two gifts, one read; three messages, one read",
         {Mail("g1", kHourMs, false, 2, kCoins), Mail("g2", kHourMs, true, 1, kCoins)},
         {Mail("m1", kHourMs, false, 3, ""), Mail("m2", kHourMs, true, 3, kCoins), Mail("m3", kHourMs, false, 3, "")},
         2,
         2,
         {"g1", "g2"},
         {1, 1}},
        {"items of code 0 are dropped, a gift left without items is hidden",
         {Mail("g1", kHourMs, false, 2, kNoCode + "," + kNoCode + "," + kCoins),
          Mail("g2", kHourMs, false, 2, kNoCode + "," + kNoCode)},
         {},
         1,
         0,
         {"g1"},
         {1}},
        {"a sender without an icon is hidden in both tabs; a message without items stays",
         {Mail("g1", kHourMs, false, 2, kCoins, kNoIcon)},
         {Mail("m1", kHourMs, false, 3, "", kNoIcon), Mail("m2", kHourMs, false, 3, "")},
         0,
         1,
         {},
         {}},
        {"seven days old has expired, six days and 23 hours has not",
         {Mail("g1", 7 * kDayMs, false, 2, kCoins), Mail("g2", 7 * kDayMs - kHourMs, false, 2, kCoins)},
         {Mail("m1", 8 * kDayMs, false, 3, "")},
         1,
         0,
         {"g2"},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.Set({200, Mailbox(c.gifts, c.messages)});
        // Drops the counts of the previous case, so that front() below belongs to this one.
        raised.clear();
        std::vector<MailHandler::MailInfo> got;
        handler->GetMailBoxManualy([&](MailHandler::MailInfo info) { got.push_back(std::move(info)); });
        ASSERT_TRUE(LoopbackHttpServer::Pump([&] { return !got.empty(); }));
        ASSERT_FALSE(raised.empty());
        // The first event is compared, not the last, because a manual refresh leads to a second
        // request that may raise counts as well.
        EXPECT_EQ(raised.front(), std::make_pair(c.giftAmount, c.messageAmount));
        std::vector<std::string> listed;
        std::vector<std::size_t> items;
        for (const auto& gift : got.front().gift) {
            listed.push_back(gift.id);
            items.push_back(gift.items.size());
        }
        EXPECT_EQ(listed, c.listedGifts);
        EXPECT_EQ(items, c.giftItems);
        EXPECT_EQ(static_cast<int>(got.front().gift.size()), c.giftAmount);
        // The manual refresh starts a poll; it is stopped here, and the bounded pump after it lets
        // an answer still on its way arrive before the next case clears raised. The pump's result
        // is ignored because that second event need not come.
        handler->StopGetFriendRequestListCroutine();
        LoopbackHttpServer::Pump([&] { return raised.size() >= 2; }, 200);
    }
    const std::vector<LoopbackHttpServer::Request> requests = server->Requests();
    EXPECT_TRUE(std::none_of(requests.begin(), requests.end(), [](const auto& request) {
        return request.path.find("/mailbox/") != std::string::npos && request.path != kListPath;
    })) << "nothing is deleted for mail the filter leaves out";
}

TEST_F(MailHandlerTest, TheFirstPollGoesOutAtOnceAndTheNextAfterTheInterval) {
    peer.Set({200, Mailbox({Mail("g1", kHourMs, false, 2, kCoins)}, {})});
    handler->BeginGetFriendRequestListCroutine(60);
    ASSERT_TRUE(PumpUntilRaised(1));
    EXPECT_EQ(raised.back(), std::make_pair(1, 0));
    EXPECT_EQ(ListRequests(), 1u);
    // Thirty seconds is half the interval, and the 31 that follow bring the total to 61, just past
    // it.
    engine::Runtime::RunFor(engine::Runtime::Seconds{30});
    EXPECT_EQ(ListRequests(), 1u) << "no second request before the interval";
    engine::Runtime::RunFor(engine::Runtime::Seconds{31});
    ASSERT_TRUE(PumpUntilRaised(2));
    EXPECT_EQ(ListRequests(), 2u);
}

TEST_F(MailHandlerTest, AManualRefreshDropsTheWaitingPollAndSendsTwoRequests) {
    handler->BeginGetFriendRequestListCroutine(60);
    ASSERT_TRUE(PumpUntilRaised(1));
    engine::Runtime::RunFor(engine::Runtime::Seconds{30});
    bool called = false;
    handler->GetMailBoxManualy([&](MailHandler::MailInfo) { called = true; });
    // Three events are expected: one from the first poll and two from the refresh, its own request
    // and the first request of the new poll.
    ASSERT_TRUE(PumpUntilRaised(3));
    EXPECT_TRUE(called);
    EXPECT_EQ(ListRequests(), 3u);
    // The old poll would have sent at 60 s; the new one waits a full interval from now.
    engine::Runtime::RunFor(engine::Runtime::Seconds{40});
    // By now 70 seconds have passed since the first poll but only 40 since the refresh, so a
    // surviving old poll would show up as a fourth request.
    EXPECT_EQ(ListRequests(), 3u);
    EXPECT_TRUE(handler->IsPolling());
}

TEST_F(MailHandlerTest, NoPollWithoutAnIntervalOrASession) {
    handler->BeginGetFriendRequestListCroutine(0);
    EXPECT_FALSE(handler->IsPolling());
    // A manual refresh takes the interval for its new poll from this field, so zero leaves just
    // the single request.
    handler->refreshInterval = 0;
    bool called = false;
    handler->GetMailBoxManualy([&](MailHandler::MailInfo) { called = true; });
    ASSERT_TRUE(LoopbackHttpServer::Pump([&] { return called; }));
    EXPECT_FALSE(handler->IsPolling()) << "a manual refresh starts no poll without an interval";

    Data().SetServerLogined(false);
    handler->BeginGetFriendRequestListCroutine(60);
    engine::Runtime::RunFor(engine::Runtime::Seconds{130});
    // The one request is the manual refresh above; 130 seconds would have covered two further
    // intervals of 60.
    EXPECT_EQ(ListRequests(), 1u) << "without a session the poll ends before its first request";
}

TEST_F(MailHandlerTest, AFailedOrUnreadableAnswerRaisesNothing) {
    // The replies cover a server error, a success without data, data that is an array instead of
    // an object, and a reply with status 0 and no body.
    const std::vector<LoopbackHttpServer::Reply> replies{{500, "oops"},
                                                         {200, R"({"code":1,"message":""})"},
                                                         {200, R"({"code":1,"message":"","data":[1,2]})"},
                                                         {0, "", true}};
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.body);
        peer.Set(reply);
        const std::size_t before = ListRequests();
        bool called = false;
        handler->GetMailBox([&](MailHandler::MailInfo) { called = true; });
        // No callback is expected, so the wait is for the request to reach the server; the frames
        // after it give the handler time to process the answer before its silence is checked.
        ASSERT_TRUE(LoopbackHttpServer::Pump([&] { return ListRequests() > before; }));
        engine::Runtime::RunFrames(20);
        EXPECT_FALSE(called);
    }
    // Nothing clears raised in the loop, so this covers all four replies together.
    EXPECT_TRUE(raised.empty());
}

} // namespace
