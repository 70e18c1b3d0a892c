#include "IntegrationFixture.h"

#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/SocialHandler.h"

#include "engine/events/Event.h"

#include <chrono>
#include <functional>
#include <thread>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The social handler of a play scene, against the real server: the game's player "Alice", her friend "Bora", and
// "Chul", who asks Alice to be his friend.
class SocialHandlerTest : public IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        game = std::make_unique<Game>(BuildGame());
        auto* scene = engine::GameObject::Create("Managers");
        handler = scene->AddComponent<SocialHandler>();
        ui = scene->AddComponent<PlayUIStandIn>();
        ui->closeAtEndOfFrame = true;
        // Each announced request count is appended, so the tests can check how often the event
        // fired as well as its values.
        SocialHandler::OnUpdateRequestFriend.Subscribe([this](int n) { counts.push_back(n); });
    }

    // Alice must sign up last: the first friend request goes out without choosing a token, so it
    // relies on the connector holding hers. Bora then accepts and Chul asks, each under their own
    // token, and Alice's is put back for the test. A failed ASSERT leaves only this function, not
    // the calling test.
    void SetUpPlayers() {
        bora = SignUpPlayer(*game->connector, "Bora");
        chul = SignUpPlayer(*game->connector, "Chul");
        ASSERT_TRUE(SignUp(*game, "Alice"));
        ASSERT_EQ(CodeOf(Await(game->connector->SendFriendRequest(bora.id))), Success);
        As(bora.token);
        ASSERT_EQ(CodeOf(Await(game->connector->ResponseFriendRequest(AliceId(), true))), Success);
        As(chul.token);
        ASSERT_EQ(CodeOf(Await(game->connector->SendFriendRequest(AliceId()))), Success);
        As(game->token);
    }

    // Switches the calling player by replacing the token only; game->login still names Alice, so
    // AliceId stays right under any token.
    void As(const std::string& token) { game->connector->SetAccessToken(token); }
    std::string AliceId() const { return game->login.UserId(); }

    // Keeps only the history lines that begin with the notification prefix, in order, so other UI
    // activity does not change the totals the tests compare.
    std::vector<std::string> Notifications() const {
        std::vector<std::string> shown;
        for (const std::string& line : ui->History())
            if (line.rfind("Notification: ", 0) == 0)
                shown.push_back(line);
        return shown;
    }

    // Steps frames without letting game time pass, so a waiting poll stays asleep.
    static bool PumpStill(const std::function<bool()>& done) {
        return engine::Runtime::RunUntil(
            [&done] {
                if (done())
                    return true;
                // The server answers in real time while game time stands still, so each
                // unsuccessful check gives it a millisecond.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            3000, engine::Runtime::Seconds(0.0));
    }
    // Lets the server answer anything in flight without moving game time.
    static void Drain() {
        for (int i = 0; i < 100; ++i) {
            engine::Runtime::Step(engine::Runtime::Seconds(0.0));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::unique_ptr<Game> game;
    SocialHandler* handler = nullptr;
    PlayUIStandIn* ui = nullptr;
    Player bora;
    Player chul;
    std::vector<int> counts;
};

TEST_F(SocialHandlerTest, ListsSearchRequestAcceptAndUnfriendAgainstTheServer) {
    SetUpPlayers();

    // The optional tells a callback that delivered an empty list from one that has not run yet;
    // the same pattern is used for the other calls.
    std::optional<std::vector<UIFriendScrollerData>> friends;
    handler->GetFriendListFromAPI([&](const std::vector<UIFriendScrollerData>& rows) { friends = rows; });
    ASSERT_TRUE(Pump([&] { return friends.has_value(); }));
    ASSERT_EQ(friends->size(), 1u);
    EXPECT_EQ((*friends)[0].id, bora.id);
    EXPECT_EQ((*friends)[0].nickname, "Bora");

    std::optional<std::vector<UIFriendRequestScrollerData>> requests;
    handler->GetFriendRequestListFromAPI([&](bool ok, const std::vector<UIFriendRequestScrollerData>& rows) {
        EXPECT_TRUE(ok);
        requests = rows;
    });
    ASSERT_TRUE(Pump([&] { return requests.has_value(); }));
    ASSERT_EQ(requests->size(), 1u);
    EXPECT_EQ((*requests)[0].id, chul.id);
    // One fetch with one waiting request, Chul's, announces the count 1 exactly once. No poll was
    // started in this test, so nothing else can add to the list.
    EXPECT_EQ(counts, (std::vector<int>{1}));

    std::optional<std::vector<UIRecommendScrollerData>> recommended;
    handler->GetRecommendFriendListFromAPI(
        [&](const std::vector<UIRecommendScrollerData>& rows) { recommended = rows; });
    ASSERT_TRUE(Pump([&] { return recommended.has_value(); }));
    // The recommendations are not fixed here; whatever rows come must be valid and must not
    // include Alice herself.
    for (const UIRecommendScrollerData& row : *recommended) {
        EXPECT_TRUE(row.IsValidData());
        EXPECT_NE(row.id, AliceId());
    }

    struct SearchCase {
        std::string nickname;
        // Empty means that the search must find nobody.
        std::optional<std::string> id;
        bool isFriend;
    };
    const std::vector<SearchCase> searches{{"Bora", bora.id, true}, {"Chul", chul.id, false}, {"Nobody", {}, false}};
    for (const SearchCase& c : searches) {
        // Finding nobody is delivered as an empty optional, so a separate flag has to tell that
        // answer from no answer yet.
        bool heard = false;
        std::optional<SearchUserData> found;
        handler->SearchOtherUserFromAPI(c.nickname, [&](std::optional<SearchUserData> row) {
            heard = true;
            found = std::move(row);
        });
        ASSERT_TRUE(Pump([&] { return heard; })) << c.nickname;
        ASSERT_EQ(found.has_value(), c.id.has_value()) << c.nickname;
        if (found) {
            EXPECT_EQ(found->id, *c.id);
            EXPECT_EQ(found->isFriend, c.isFriend) << c.nickname;
        }
    }

    // Accept Chul's request as the request cell does, then end the friendship with Bora.
    ASSERT_EQ(CodeOf(Await(game->connector->ResponseFriendRequest(chul.id, true))), Success);
    std::optional<bool> removed;
    // The nickname deliberately differs from Bora's: the friendship to end is picked by the id.
    handler->SendUnfriendAPI(bora.id, "any nickname", [&](bool ok) { removed = ok; });
    ASSERT_TRUE(Pump([&] { return removed.has_value(); }));
    EXPECT_TRUE(*removed);

    friends.reset();
    handler->GetFriendListFromAPI([&](const std::vector<UIFriendScrollerData>& rows) { friends = rows; });
    ASSERT_TRUE(Pump([&] { return friends.has_value(); }));
    // Bora is gone and Chul, accepted above, has taken her place, so the size stays 1 and only the
    // id shows that both changes took effect.
    ASSERT_EQ(friends->size(), 1u);
    EXPECT_EQ((*friends)[0].id, chul.id);
    EXPECT_EQ(Notifications().size(), 1u) << "only the look-up that found nobody is refused";
}

TEST_F(SocialHandlerTest, RefusalsNotifyAndCallBackFalseWhileATakenOverSessionIsMarked) {
    SetUpPlayers();

    // Refused by the server: a request to oneself and ending a friendship that does not exist.
    std::optional<bool> sent;
    handler->SendFriendRequestAPI(AliceId(), [&](bool ok) { sent = ok; });
    ASSERT_TRUE(Pump([&] { return sent.has_value(); }));
    EXPECT_FALSE(*sent);
    std::optional<bool> removed;
    // Chul has asked but was not accepted, so there is no friendship to end.
    handler->SendUnfriendAPI(chul.id, "Chul", [&](bool ok) { removed = ok; });
    ASSERT_TRUE(Pump([&] { return removed.has_value(); }));
    EXPECT_FALSE(*removed);
    EXPECT_EQ(Notifications().size(), 2u);
    // Ordinary refusals show a notification each but must not be taken for a lost session.
    EXPECT_FALSE(game->Handler().IsDuplicated());

    // The badge count of a good fetch stays when a later fetch fails.
    bool fetched = false;
    handler->GetFriendRequestListFromAPI([&](bool, const auto&) { fetched = true; });
    ASSERT_TRUE(Pump([&] { return fetched; }));
    // This is the baseline for the check after the takeover, where the list must still hold this
    // single entry.
    ASSERT_EQ(counts, (std::vector<int>{1}));

    // Alice signs in on another device: the session this game holds is taken over.
    const std::string oldToken = game->token;
    ASSERT_TRUE(LogIn(*game, "device-B"));
    // The connector forgets a token once it is answered 12, so each call below sends the old one again.
    As(oldToken);

    std::optional<bool> requestOk;
    // This fetch has to be checked before the friend list: the friend list marks the session as
    // duplicated, after which it could no longer be shown that the request fetch does not.
    handler->GetFriendRequestListFromAPI([&](bool ok, const std::vector<UIFriendRequestScrollerData>& rows) {
        requestOk = ok;
        EXPECT_TRUE(rows.empty());
    });
    ASSERT_TRUE(Pump([&] { return requestOk.has_value(); }));
    EXPECT_FALSE(*requestOk);
    EXPECT_EQ(counts, (std::vector<int>{1})) << "a failed fetch raises no count";
    // The two views differ after a failure: the list is empty while the last announced count stays
    // 1.
    EXPECT_TRUE(handler->RequestList().empty());
    EXPECT_FALSE(game->Handler().IsDuplicated()) << "the request fetch does not mark the session";

    As(oldToken);
    std::optional<std::vector<UIFriendScrollerData>> friends;
    handler->GetFriendListFromAPI([&](const std::vector<UIFriendScrollerData>& rows) { friends = rows; });
    ASSERT_TRUE(Pump([&] { return friends.has_value(); }));
    EXPECT_TRUE(friends->empty());
    // An empty list alone would look like a player without friends; the mark on the session is
    // what tells the two apart.
    EXPECT_TRUE(game->Handler().IsDuplicated());

    As(oldToken);
    bool searched = false;
    std::optional<SearchUserData> found;
    handler->SearchOtherUserFromAPI("Bora", [&](std::optional<SearchUserData> row) {
        searched = true;
        found = row;
    });
    ASSERT_TRUE(Pump([&] { return searched; }));
    EXPECT_FALSE(found.has_value());
    // The two are the refusals from the start of the test; neither the friend list nor the search
    // added one.
    EXPECT_EQ(Notifications().size(), 2u) << "a taken-over session shows no failure text";
}

TEST_F(SocialHandlerTest, ThePollFetchesAtOnceThenEverySixtySecondsOnlyWithASession) {
    // Without a session the poll ends at its first step and never fetches.
    handler->Initialize();
    Drain();
    EXPECT_FALSE(handler->IsPolling());
    EXPECT_TRUE(counts.empty());

    SetUpPlayers();
    handler->BeginGetFriendRequestListCroutine(60.0f);
    // Game time stands still here, so this count can only come from the fetch made at the start,
    // not from an interval that ran out.
    ASSERT_TRUE(PumpStill([&] { return counts.size() == 1; }));
    EXPECT_EQ(counts.back(), 1);
    EXPECT_TRUE(handler->IsPolling());

    // 59 seconds pass in steps of half a second, which stays short of the 60 second interval. The
    // drain then lets a fetch sent too early show up in the count.
    engine::Runtime::RunFor(engine::Runtime::Seconds(59.0), engine::Runtime::Seconds(0.5));
    Drain();
    EXPECT_EQ(counts.size(), 1u) << "no fetch before the interval is over";
    // 59 + 1.5 makes 60.5 seconds of game time, just past the interval, so exactly the second
    // fetch becomes due.
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5), engine::Runtime::Seconds(0.5));
    ASSERT_TRUE(PumpStill([&] { return counts.size() == 2; }));

    // A manual refresh: one fetch with the callback, and the restarted poll's own fetch.
    int callbacks = 0;
    handler->GetFriendRequestListManualy([&](bool ok, const auto& rows) {
        ++callbacks;
        EXPECT_TRUE(ok);
        EXPECT_EQ(rows.size(), 1u);
    });
    // Two counts from before plus the two fetches of the refresh make four.
    ASSERT_TRUE(PumpStill([&] { return counts.size() == 4; }));
    // A surplus fetch would arrive during this drain and make a fifth count; the restarted poll
    // sleeps on, as game time does not move.
    Drain();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(handler->IsPolling());
}

TEST_F(SocialHandlerTest, InitialisingDuringAVisitStartsNoPoll) {
    SetUpPlayers();
    game->manager->SetVisitMode(true);
    handler->Initialize();
    // Gives a wrongly started poll the time to fetch, so that the empty count list below means
    // something.
    Drain();
    EXPECT_FALSE(handler->IsPolling());
    EXPECT_FALSE(handler->IsInitialized());
    EXPECT_TRUE(counts.empty());

    game->manager->SetVisitMode(false);
    // The call during the visit left the handler uninitialised, so the same call can be made again
    // and now starts the poll.
    handler->Initialize();
    ASSERT_TRUE(PumpStill([&] { return counts.size() == 1; }));
    EXPECT_TRUE(handler->IsPolling());
}

} // namespace
