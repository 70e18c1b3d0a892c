/*
 * Takes friendships between signed-up players through their whole life over HTTP: requested,
 * waiting, accepted or refused, and ended, along with the friend limit, search and
 * recommendations. The tests act as several players by switching tokens, and often look at the
 * result from the other player's side as well as at the answer's code. Requests name the other
 * player by id in otherUUID, and an open one is listed as a proposal for its receiver. MakeFriends
 * is the short way to a friendship where the handshake itself is not being tested.
 */
#include "ServerTestFixture.h"

namespace {

using Json = nlohmann::json;

class FriendApiTest : public ServerTest {
protected:
    // Keeps the order of the list, so comparing the result checks order and number as well as the
    // ids. An empty list gives an empty vector.
    static std::vector<std::string> Ids(const Json& list) {
        std::vector<std::string> ids;
        for (const auto& entry : list) {
            ids.push_back(entry["id"].get<std::string>());
        }
        return ids;
    }
};

TEST_F(FriendApiTest, RequestAcceptListSearchAndUnfriend) {
    Player rose = SignUp("rose", "Rose");
    Player lily = SignUp("lily", "Lily");

    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", lily.id}}, rose.token)["code"], 1);
    // Compared as raw text to pin the key order and the values shown for a player who has uploaded
    // no documents: exp 0 and a default icon.
    std::string waiting = GetRaw("/game/friend/list", {{"status", "proposal"}}, lily.token);
    EXPECT_EQ(waiting, R"({"code":1,"message":"success","data":[{"id":"rose","nickname":"Rose","exp":0,)"
                       R"("userIcon":{"code":601,"id":601001}}]})");
    // Proposals are listed for the receiver only; the sender sees nothing of its own request here.
    EXPECT_EQ(Get("/game/friend/list", {{"status", "proposal"}}, rose.token)["data"], Json::array());
    // An open request does not count as friendship yet.
    EXPECT_EQ(Get("/game/friend/search", {{"nickname", "Lily"}}, rose.token)["data"]["isFriend"], false);

    // The receiver answers, naming the sender in otherUUID.
    ASSERT_EQ(Post("/game/friend/request/response", Json{{"otherUUID", rose.id}, {"accept", true}}, lily.token)["code"],
              1);
    // Without a status the list holds the friends. Its exp is written 0.0, while the proposal list
    // and the search write 0; only a comparison of raw text can tell these apart.
    EXPECT_EQ(GetRaw("/game/friend/list", {}, rose.token),
              R"({"code":1,"message":"success","data":[{"id":"lily","nickname":"Lily","exp":0.0,)"
              R"("userIcon":{"code":601,"id":601001}}]})");
    EXPECT_EQ(Ids(Get("/game/friend/list", {}, lily.token)["data"]), std::vector<std::string>{"rose"});
    EXPECT_EQ(Get("/game/friend/list", {{"status", "proposal"}}, lily.token)["data"], Json::array());
    EXPECT_EQ(GetRaw("/game/friend/search", {{"nickname", "Rose"}}, lily.token),
              R"({"code":1,"message":"success","data":{"id":"rose","nickname":"Rose","exp":0,)"
              R"("userIcon":{"code":601,"id":601001},"isFriend":true}})");

    // Lily ends the friendship although Rose asked for it: either side may, and it disappears from
    // both lists.
    ASSERT_EQ(Post("/game/friend/unfriend", Json{{"otherUUID", rose.id}}, lily.token)["code"], 1);
    EXPECT_EQ(Get("/game/friend/list", {}, rose.token)["data"], Json::array());
    // There is no friendship left to end, so the second try answers 9.
    EXPECT_EQ(Post("/game/friend/unfriend", Json{{"otherUUID", rose.id}}, lily.token)["code"], 9);
}

TEST_F(FriendApiTest, ARefusedRequestIsGoneAndAnswersNeedAnOpenRequest) {
    Player rose = SignUp("rose", "Rose");
    Player lily = SignUp("lily", "Lily");
    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", lily.id}}, rose.token)["code"], 1);

    EXPECT_EQ(Post("/game/friend/request/response", Json{{"otherUUID", lily.id}, {"accept", true}}, rose.token)["code"],
              9)
        << "the sender cannot accept its own request";
    // Text in place of true or false is malformed. It must also leave the request open, or the
    // refusal that follows would find nothing to answer.
    EXPECT_EQ(
        Post("/game/friend/request/response", Json{{"otherUUID", rose.id}, {"accept", "yes"}}, lily.token)["code"], 5);
    ASSERT_EQ(
        Post("/game/friend/request/response", Json{{"otherUUID", rose.id}, {"accept", false}}, lily.token)["code"], 1);
    EXPECT_EQ(Get("/game/friend/list", {{"status", "proposal"}}, lily.token)["data"], Json::array());
    EXPECT_EQ(Get("/game/friend/list", {}, lily.token)["data"], Json::array());
    // A refusal uses the request up: accepting it afterwards answers 9, as if it had never been
    // sent.
    EXPECT_EQ(Post("/game/friend/request/response", Json{{"otherUUID", rose.id}, {"accept", true}}, lily.token)["code"],
              9);
    EXPECT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", lily.id}}, rose.token)["code"], 1)
        << "may ask again";
}

TEST_F(FriendApiTest, ARequestThatCannotBeSentAnswersCannotSend) {
    Player rose = SignUp("rose", "Rose");
    Player lily = SignUp("lily", "Lily");
    Player iris = SignUp("iris", "Iris");
    // Sets up the two states that the cases need: Rose and Lily are friends, and Rose's request to
    // Iris is open.
    MakeFriends(rose, lily);
    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", iris.id}}, rose.token)["code"], 1);

    struct Case {
        const char* name;
        const Player* from;
        std::string to;
    };
    // All of these answer 11, so the code does not tell an unknown id from the other reasons. In
    // the last case Iris asks Rose back, which is refused and not taken as accepting Rose's
    // request.
    std::vector<Case> cases = {
        {"to oneself", &rose, rose.id},
        {"to nobody", &rose, "nobody"},
        {"already friends", &lily, rose.id},
        {"already requested", &rose, iris.id},
        {"requested the other way", &iris, rose.id},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", c.to}}, c.from->token)["code"], 11);
    }
    // An id of the wrong type is a malformed body, 5, and not a request that cannot be sent.
    EXPECT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", 5}}, rose.token)["code"], 5);
    // Iris still has exactly one proposal, so the repeated request added no second one.
    EXPECT_EQ(Get("/game/friend/list", {{"status", "proposal"}}, iris.token)["data"].size(), 1u);
}

TEST_F(FriendApiTest, NobodyHoldsMoreThanFiftyFriends) {
    Player popular = SignUp("popular", "Popular");
    // Fills the list up to the configured limit; the literal 50 below then also pins the value the
    // fixture's config has.
    for (int i = 0; i < config.maxFriends; ++i) {
        Player fan = SignUp("fan-" + std::to_string(i), "Fan" + std::to_string(i));
        MakeFriends(fan, popular);
    }
    ASSERT_EQ(Get("/game/friend/list", {}, popular.token)["data"].size(), 50u);
    Player late = SignUp("late", "Late");
    Player waiting = SignUp("waiting", "Waiting");
    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", late.id}}, waiting.token)["code"], 1);

    // A full list blocks requests in both directions, to the full player and from them.
    EXPECT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", popular.id}}, late.token)["code"], 11);
    EXPECT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", late.id}}, popular.token)["code"], 11);

    // A request made before the list filled up cannot be accepted while it is full, and stays open.
    Player early = SignUp("early", "Early");
    // Unfriending makes room for a moment, 49 of 50, so that Early's request can be sent; Refill
    // then takes the last place before it is answered.
    ASSERT_EQ(Post("/game/friend/unfriend", Json{{"otherUUID", "fan-0"}}, popular.token)["code"], 1);
    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", popular.id}}, early.token)["code"], 1);
    Player refill = SignUp("refill", "Refill");
    MakeFriends(refill, popular);
    // The answer is 11 and not 9: the request is there, but accepting it would make 51 friends.
    EXPECT_EQ(
        Post("/game/friend/request/response", Json{{"otherUUID", early.id}, {"accept", true}}, popular.token)["code"],
        11);
    EXPECT_EQ(Get("/game/friend/list", {{"status", "proposal"}}, popular.token)["data"].size(), 1u);
    EXPECT_EQ(Get("/game/friend/list", {}, popular.token)["data"].size(), 50u);
}

TEST_F(FriendApiTest, SearchFindsOthersByExactNickname) {
    Player rose = SignUp("rose", "Rose");
    SignUp("hana", "하나");
    struct Case {
        std::string nickname;
        int code;
    };
    // 10 means that nobody was found. "rose" differs in case from the only such name, and "Rose"
    // is the searcher, who is left out. The last name has a space, & and =, which need escaping to
    // reach the server as one value.
    std::vector<Case> cases = {{"하나", 1}, {"rose", 10}, {"Rose", 10}, {"", 10}, {"Ha na&x=1", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        EXPECT_EQ(Get("/game/friend/search", {{"nickname", c.nickname}}, rose.token)["code"], c.code);
    }
    // A missing nickname is malformed, 5, whereas an empty one is a search that finds nobody, 10.
    EXPECT_EQ(Get("/game/friend/search", {}, rose.token)["code"], 5);
    // A status the list does not know is refused instead of falling back to the list of friends.
    EXPECT_EQ(Get("/game/friend/list", {{"status", "accepted"}}, rose.token)["code"], 5);
}

TEST_F(FriendApiTest, RecommendationsLeaveOutOneselfFriendsAndOpenRequests) {
    Player rose = SignUp("rose", "Rose");
    Player lily = SignUp("lily", "Lily");
    Player iris = SignUp("iris", "Iris");
    Player tulip = SignUp("tulip", "Tulip");
    Player daisy = SignUp("daisy", "Daisy");
    // Rose now has a friend, a request she sent and a request she received, one for each reason to
    // be left out; Daisy alone has no tie to her.
    MakeFriends(rose, lily);
    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", iris.id}}, rose.token)["code"], 1);
    ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", rose.id}}, tulip.token)["code"], 1);

    Json answer = Get("/game/friend/recommend/list", {}, rose.token);
    ASSERT_EQ(answer["code"], 1);
    EXPECT_EQ(Ids(answer["data"]), std::vector<std::string>{daisy.id});
    // Compared as parsed JSON, so key order does not matter, but an additional field such as the
    // search's isFriend would fail.
    EXPECT_EQ(answer["data"][0],
              Json::parse(R"({"id":"daisy","nickname":"Daisy","exp":0,"userIcon":{"code":601,"id":601001}})"));
}

} // namespace
