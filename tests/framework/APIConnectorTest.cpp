#include "vantor/Network/APIConnector.h"

#include "engine/EngineTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Runtime.h"
#include "engine/web/WebRequestManager.h"
#include "vantor/Network/APIServerClock.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Vantor::Network {
namespace {

using namespace std::chrono_literals;
using StorageType = APIConnector::StorageType;

// What the peer saw of one request.
struct Seen {
    std::string method;
    std::string path;
    // The raw request target, query included, as it arrived.
    std::string target;
    std::string body;
    httplib::Headers headers;
    httplib::Params params;

    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "<absent>" : it->second;
    }
};

struct Reply {
    int status = 200;
    std::string body = R"({"code":1,"message":"ok"})";
    // Holds the answer back until the test ends (bounded), so the client runs into its time-out.
    bool hold = false;
};

// An in-process peer on 127.0.0.1: records every request and answers with the reply set for its path.
class APIConnectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Reply reply;
            {
                std::lock_guard lock(_mutex);
                _seen.push_back(
                    Seen{request.method, request.path, request.target, request.body, request.headers, request.params});
                auto it = _replies.find(request.path);
                if (it != _replies.end())
                    reply = it->second;
            }
            if (reply.hold) {
                std::unique_lock lock(_mutex);
                _released.wait_for(lock, 5s, [this] { return _release; });
            }
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        };
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(_server.is_running());

        connector = NewConnector();
        ASSERT_NE(connector, nullptr);
        connector->SetSettings(false, Base("/api/v1"), "https://develop.petaltown.invalid/api/v1");
    }

    void TearDown() override {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        engine::Runtime::ResetAll();
        _server.stop();
        if (_thread.joinable())
            _thread.join();
        EngineTest::TearDown();
    }

    static APIConnector* NewConnector() {
        engine::GameObject* object = engine::GameObject::Create("APIConnector");
        return object->AddComponent<APIConnector>();
    }

    std::string Base(const std::string& root) const { return "http://127.0.0.1:" + std::to_string(_port) + root; }

    void SetReply(const std::string& path, Reply reply) {
        std::lock_guard lock(_mutex);
        _replies[path] = std::move(reply);
    }

    std::vector<Seen> SeenRequests() {
        std::lock_guard lock(_mutex);
        return _seen;
    }

    size_t SeenCount() {
        std::lock_guard lock(_mutex);
        return _seen.size();
    }

    // Steps frames until `done` holds, sleeping a little between frames so the peer's thread gets to answer; at most
    // a few seconds.
    static bool Pump(const std::function<bool()>& done) {
        return engine::Runtime::RunUntil(
            [&done] {
                if (done())
                    return true;
                std::this_thread::sleep_for(1ms);
                return false;
            },
            5000);
    }

    // Runs the request to its end and gives what it completed with.
    template <class T> T Await(engine::Task<T> task) {
        std::optional<T> result;
        engine::RoutineScheduler::Spawn<T>(std::move(task), [&result](T value) { result = std::move(value); });
        const bool finished = Pump([&result] { return result.has_value(); });
        EXPECT_TRUE(finished) << "the request never completed";
        return finished ? std::move(*result) : T{};
    }

    // Starts a request and waits until the peer has seen one more request.
    template <class T> Seen SendAndCapture(engine::Task<T> task) {
        const size_t before = SeenCount();
        engine::RoutineScheduler::Spawn<T>(std::move(task), {});
        EXPECT_TRUE(Pump([&] { return SeenCount() > before; })) << "the peer saw no request";
        std::vector<Seen> seen = SeenRequests();
        return seen.size() > before ? seen[before] : Seen{};
    }

    size_t CountLines(std::string_view fragment) const {
        size_t count = 0;
        for (const auto& line : logLines)
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    void ExpectNeverLogged(const std::string& secret) const {
        for (const auto& line : logLines)
            EXPECT_EQ(line.find(secret), std::string::npos) << "logged: " << line;
    }

    APIConnector* connector = nullptr;

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    std::map<std::string, Reply> _replies;
    std::vector<Seen> _seen;
};

// --- Transport ---

TEST_F(APIConnectorTest, DevelopOnlyChoosesTheBaseAddress) {
    struct Case {
        bool developOnly;
        std::string expectedPath;
    };
    for (const Case& c : std::vector<Case>{{false, "/live/auth/timestamp"}, {true, "/dev/auth/timestamp"}}) {
        SCOPED_TRACE(c.developOnly);
        connector->SetSettings(c.developOnly, Base("/live"), Base("/dev"));
        EXPECT_EQ(connector->IsLiveServer(), !c.developOnly);
        Seen seen = SendAndCapture(connector->GetTimestampReq());
        EXPECT_EQ(seen.method, "GET");
        EXPECT_EQ(seen.path, c.expectedPath);
    }
}

TEST_F(APIConnectorTest, HeadersCarryTheTokenOnlyWhenThereIsOne) {
    Seen before = SendAndCapture(connector->GetFriendList());
    EXPECT_EQ(before.Header("Content-Type"), "application/json");
    EXPECT_EQ(before.Header("Authorization"), "<absent>");

    connector->SetAccessToken("token-abc");
    for (bool post : {false, true}) {
        SCOPED_TRACE(post);
        Seen after = post ? SendAndCapture(connector->Unfriend("u1")) : SendAndCapture(connector->GetFriendList());
        EXPECT_EQ(after.Header("Content-Type"), "application/json");
        EXPECT_EQ(after.Header("Authorization"), "Bearer token-abc");
    }
}

TEST_F(APIConnectorTest, QueryIsEscapedInTheOrderAdded) {
    struct Case {
        std::string name;
        std::optional<APIConnector::QueryParams> param;
        std::string expectedTarget;
    };
    const std::vector<Case> cases = {
        {"two keys", APIConnector::QueryParams{{"categories", "User,World"}, {"uuid", "abc"}},
         "/api/v1/q?categories=User%2CWorld&uuid=abc"},
        {"no param", std::nullopt, "/api/v1/q"},
        {"empty param", APIConnector::QueryParams{}, "/api/v1/q"},
        {"reserved characters", APIConnector::QueryParams{{"nickname", "a&b=c d"}}, "/api/v1/q?nickname=a%26b%3Dc%20d"},
        {"empty value", APIConnector::QueryParams{{"nickname", ""}}, "/api/v1/q?nickname="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        Seen seen = SendAndCapture(connector->Get("/q", c.param));
        EXPECT_EQ(seen.target, c.expectedTarget);
        // The complete address is the request's only line.
        EXPECT_EQ(logLines, std::vector<std::string>{"info: " + Base("") + c.expectedTarget});
    }
}

TEST_F(APIConnectorTest, SearchTextReachesThePeerAsOneValue) {
    for (const std::string nickname : {"a&b=c", "꽃 마을", "x+y%20z?#"}) {
        SCOPED_TRACE(nickname);
        Seen seen = SendAndCapture(connector->SearchFriendList(nickname));
        ASSERT_EQ(seen.params.size(), 1u);
        EXPECT_EQ(seen.params.begin()->first, "nickname");
        EXPECT_EQ(seen.params.begin()->second, nickname);
    }
}

TEST_F(APIConnectorTest, AnswerBodiesAreReadWhateverTheStatus) {
    struct Case {
        std::string name;
        Reply reply;
        bool hasAnswer;
        int code;
        std::string message;
        size_t failedLines;
        size_t notObjectLines;
    };
    const std::vector<Case> cases = {
        {"error status with an answer", {500, R"({"code":4,"message":"x"})"}, true, 4, "x", 1, 0},
        {"success", {200, R"({"code":1,"message":"fine"})"}, true, 1, "fine", 0, 0},
        {"answer without code", {200, R"({"message":"m"})"}, true, 0, "m", 0, 0},
        {"unknown keys ignored", {200, R"({"code":9,"extra":[1,2],"message":"n"})"}, true, 9, "n", 0, 0},
        {"empty body", {200, ""}, false, 0, "", 0, 0},
        {"error status, empty body", {502, ""}, false, 0, "", 1, 0},
        {"array", {200, "[1,2]"}, false, 0, "", 0, 1},
        {"html page", {200, "<html><body>proxy</body></html>"}, false, 0, "", 0, 1},
        {"truncated", {200, R"({"code":1,"mess)"}, false, 0, "", 0, 1},
        {"string", {200, R"("text")"}, false, 0, "", 0, 1},
        {"nested beyond reason", {200, std::string(600, '[') + std::string(600, ']')}, false, 0, "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        SetReply("/api/v1/game/mailbox/read", c.reply);
        std::optional<ReadMailAns> answer = Await(connector->ReadMail(APIConnector::MailType::Notice, "m1"));
        ASSERT_EQ(answer.has_value(), c.hasAnswer);
        if (answer) {
            EXPECT_EQ(answer->code, c.code);
            EXPECT_EQ(answer->message, c.message);
        }
        EXPECT_EQ(CountLines("error: Failed: "), c.failedLines);
        EXPECT_EQ(CountLines("is not a JSON object"), c.notObjectLines);
    }
}

TEST_F(APIConnectorTest, NoPeerGivesNoAnswer) {
    // Nothing listens on port 1 of this machine: the connection is refused.
    connector->SetSettings(false, "http://127.0.0.1:1/api/v1", "");
    std::optional<GetFriendListAns> answer = Await(connector->GetFriendList());
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(CountLines("error: Failed: "), 1u);
}

TEST_F(APIConnectorTest, AnAnswerThatNeverComesEndsInTheTimeOut) {
    engine::WebRequestManager::SetDefaultTimeout(100ms);
    SetReply("/api/v1/game/mailbox/list", Reply{200, R"({"code":1})", true});
    std::optional<GetMailBoxAns> answer = Await(connector->GetMailBox());
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(CountLines("error: Failed: "), 1u);
}

TEST(APIConnectorBaseUrl, OnlyHttpsOrThisMachine) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://api.petaltown.invalid/api/v1", true},
        {"HTTPS://api.petaltown.invalid", true},
        {"http://127.0.0.1:8080/api/v1", true},
        {"http://127.200.3.4/api/v1", true},
        {"http://localhost:8080/api/v1", true},
        {"http://LocalHost/api/v1", true},
        {"http://[::1]:9000/api/v1", true},
        {"http://api.petaltown.invalid/api/v1", false},
        {"http://127.0.0.1.petaltown.invalid/api/v1", false},
        {"http://localhost@api.petaltown.invalid/api/v1", false},
        {"https://user:pass@api.petaltown.invalid/api/v1", false},
        {"http://api.petaltown.invalid/127.0.0.1", false},
        {"http://128.0.0.1/api/v1", false},
        {"http://[::2]/api/v1", false},
        {"http://[::1/api/v1", false},
        {"ftp://127.0.0.1/api/v1", false},
        {"127.0.0.1:8080/api/v1", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(APIConnector::IsAllowedBaseUrl(c.url), c.allowed);
    }
}

TEST_F(APIConnectorTest, PlainHttpToAnotherHostIsNeverSent) {
    connector->SetSettings(false, "http://api.petaltown.invalid/api/v1", "");
    connector->SetAccessToken("secret-token");
    std::optional<SendFriendRequestAns> answer = Await(connector->SendFriendRequest("friend"));
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(CountLines("error: Refused"), 1u);
    EXPECT_FALSE(Logged("URL "));
    EXPECT_EQ(engine::WebRequestManager::ActiveCount(), 0);
    ExpectNeverLogged("secret-token");

    // Settings never given: no address at all.
    APIConnector::Instance()->SetSettings(false, "", "");
    EXPECT_FALSE(Await(connector->GetFriendList()).has_value());
    EXPECT_EQ(SeenCount(), 0u);
}

// --- Token rules ---

TEST_F(APIConnectorTest, LoginAndSignUpSetTheToken) {
    struct Case {
        std::string name;
        bool signUp;
        std::string answer;
        std::string expectedHeader;
    };
    const std::vector<Case> cases = {
        {"login success", false, R"({"code":1,"message":"","data":{"accessToken":"t-login"}})", "Bearer t-login"},
        {"sign-up success", true, R"({"code":1,"message":"","data":{"accessToken":"t-signup"}})", "Bearer t-signup"},
        {"unknown user", false, R"({"code":3,"message":"no user","data":{"accessToken":"t-x"}})", "<absent>"},
        {"refused credential", false, R"({"code":6,"message":"no"})", "<absent>"},
        {"success without data", false, R"({"code":1,"message":""})", "<absent>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connector->ClearAccessToken();
        SetReply(c.signUp ? "/api/v1/auth/signup" : "/api/v1/auth/login", Reply{200, c.answer});
        if (c.signUp)
            Await(connector->SignUpReq("u1", "nick", "model", "device", "os", "cred"));
        else
            Await(connector->LoginReq("u1", "model", "device", "os", "cred"));
        EXPECT_EQ(SendAndCapture(connector->GetFriendList()).Header("Authorization"), c.expectedHeader);
    }
}

TEST_F(APIConnectorTest, ASecondLoginReplacesTheToken) {
    SetReply("/api/v1/auth/login", Reply{200, R"({"code":1,"data":{"accessToken":"first"}})"});
    Await(connector->LoginReq("u1", "m", "d", "o", "c"));
    SetReply("/api/v1/auth/login", Reply{200, R"({"code":1,"data":{"accessToken":"second"}})"});
    Seen secondLogin = SendAndCapture(connector->LoginReq("u1", "m", "d", "o", "c"));
    EXPECT_EQ(secondLogin.Header("Authorization"), "Bearer first");
    Pump([] { return engine::WebRequestManager::ActiveCount() == 0; });
    EXPECT_EQ(SendAndCapture(connector->GetMailBox()).Header("Authorization"), "Bearer second");
}

TEST_F(APIConnectorTest, DuplicatedSessionClearsTheToken) {
    connector->SetAccessToken("old");
    SetReply("/api/v1/game/data/multiple/update", Reply{200, R"({"code":12,"message":"elsewhere"})"});
    std::optional<SetMultipleStorageAns> answer =
        Await(connector->SetMultipleStorageData({StorageType::User}, {R"({"a":1})"}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->code, 12);
    EXPECT_FALSE(connector->HasAccessToken());
    EXPECT_EQ(SendAndCapture(connector->GetFriendList()).Header("Authorization"), "<absent>");
}

TEST_F(APIConnectorTest, AStaleDuplicatedSessionAnswerKeepsTheNewerToken) {
    SetReply("/api/v1/game/friend/list", Reply{200, R"({"code":12})"});
    connector->SetAccessToken("old");
    // Sent with "old" (the request is built at once), answered after a new login replaced it.
    std::optional<std::optional<GetFriendListAns>> result;
    engine::RoutineScheduler::Spawn<std::optional<GetFriendListAns>>(
        connector->GetFriendList(), [&result](std::optional<GetFriendListAns> a) { result = std::move(a); });
    connector->SetAccessToken("new");
    ASSERT_TRUE(Pump([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->code, 12);
    EXPECT_TRUE(connector->HasAccessToken());
    EXPECT_EQ(SendAndCapture(connector->GetRecommmendFriendCandidates()).Header("Authorization"), "Bearer new");
}

TEST_F(APIConnectorTest, SecretsNeverReachTheLog) {
    const std::string token = "tok-7f3a9c";
    const std::string credential = "cred-51be20";
    SetReply("/api/v1/auth/login", Reply{200, R"({"code":1,"data":{"accessToken":")" + token + R"("}})"});
    SetReply("/api/v1/auth/signup", Reply{200, R"({"code":1,"data":{"accessToken":")" + token + R"("}})"});
    Await(connector->SignUpReq("user-1", "nick-1", "model-1", "device-1", "os-1", credential));
    Await(connector->LoginReq("user-1", "model-1", "device-1", "os-1", credential));
    Await(connector->GetFriendList());
    Await(connector->SendFriendRequest("friend-1"));
    // A broken login answer is not quoted either.
    SetReply("/api/v1/auth/login", Reply{200, R"({"code":1,"data":{"accessToken":")" + token});
    Await(connector->LoginReq("user-1", "model-1", "device-1", "os-1", credential));

    EXPECT_EQ(CountLines("info: URL /auth/signup"), 1u);
    EXPECT_EQ(CountLines("info: URL /auth/login"), 2u);
    EXPECT_TRUE(Logged("URL /game/friend/request/senddata {\"otherUUID\":\"friend-1\"}"));
    for (const std::string& secret : {token, credential, std::string("device-1"), std::string("nick-1")})
        ExpectNeverLogged(secret);
}

// --- Requests ---

TEST_F(APIConnectorTest, EveryRequestSendsItsVerbPathAndBody) {
    using MailType = APIConnector::MailType;
    using MailItem = APIConnector::MailItem;
    struct Case {
        std::string name;
        std::function<void(APIConnector&)> send;
        std::string method;
        std::string target;
        std::string body;
    };
    auto start = [](auto task) {
        using Task = decltype(task);
        using T = std::remove_cvref_t<decltype(std::declval<typename Task::promise_type>().TakeResult())>;
        engine::RoutineScheduler::Spawn<T>(std::move(task), {});
    };
    const std::vector<StorageType> all = {StorageType::Animal,   StorageType::AreaProduct, StorageType::Consumables,
                                          StorageType::Contents, StorageType::Currency,    StorageType::DeliveryOrder,
                                          StorageType::Facility, StorageType::Preferences, StorageType::Staff,
                                          StorageType::Store,    StorageType::User,        StorageType::Visitor,
                                          StorageType::World,    StorageType::Social};
    const std::string v = "/api/v1";
    const std::vector<Case> cases = {
        {"login", [&](APIConnector& c) { start(c.LoginReq("u", "dt", "di", "os", "cr")); }, "POST", v + "/auth/login",
         R"({"uuid":"u","deviceType":"dt","deviceId":"di","osType":"os","credential":"cr"})"},
        {"sign-up", [&](APIConnector& c) { start(c.SignUpReq("u", "n", "dt", "di", "os", "cr")); }, "POST",
         v + "/auth/signup",
         R"({"uuid":"u","nickname":"n","deviceType":"dt","deviceId":"di","osType":"os","credential":"cr"})"},
        {"nickname check", [&](APIConnector& c) { start(c.CheckNickReq("a b")); }, "GET",
         v + "/auth/check?nickname=a%20b", ""},
        {"nickname change", [&](APIConnector& c) { start(c.ChangeNickReq("꽃")); }, "POST", v + "/auth/change_nick",
         R"({"nickname":"꽃"})"},
        {"server time", [&](APIConnector& c) { start(c.GetTimestampReq()); }, "GET", v + "/auth/timestamp", ""},
        {"start-up information", [&](APIConnector& c) { start(c.GetInitialInfoReq()); }, "GET",
         v + "/game/data/info/init", ""},
        {"language", [&](APIConnector& c) { c.UpdatePreference("ko"); }, "POST", v + "/game/data/preference",
         R"({"langCode":"ko"})"},
        {"experience gain", [&](APIConnector& c) { c.ExpCollect(Managed::CollectHow::Test, 222); }, "POST",
         v + "/game/flow/collect", R"({"collectHow":1,"currencyType":0,"delta":222})"},
        {"currency gain beyond 32 bits",
         [&](APIConnector& c) {
             c.CurrencyCollect(Managed::CollectHow::Test, static_cast<Managed::CurrencyCode>(2), 5000000000LL);
         },
         "POST", v + "/game/flow/collect", R"({"collectHow":1,"currencyType":2,"delta":5000000000})"},
        {"currency spend",
         [&](APIConnector& c) {
             c.CurrencyConsume(static_cast<Managed::ConsumeWhere>(3), static_cast<Managed::CurrencyCode>(1),
                               -9000000000LL);
         },
         "POST", v + "/game/flow/consume", R"({"consumeWhere":3,"currencyType":1,"delta":-9000000000})"},
        {"fetch of all fourteen", [&](APIConnector& c) { start(c.GetMultipleStorageData(all)); }, "GET",
         v + "/game/data/multiple/fetch?categories=Animal%2CAreaProduct%2CConsumables%2CContents%2CCurrency%2C"
             "DeliveryOrder%2CFacility%2CPreferences%2CStaff%2CStore%2CUser%2CVisitor%2CWorld%2CSocial",
         ""},
        {"friend's fetch",
         [&](APIConnector& c) {
             start(c.GetFriendMultipleStorageData(
                 {StorageType::User, StorageType::World, StorageType::Facility, StorageType::Staff}, "f-1"));
         },
         "GET", v + "/game/data/multiple/fetch?categories=User%2CWorld%2CFacility%2CStaff&uuid=f-1", ""},
        {"multiple update",
         [&](APIConnector& c) {
             start(c.SetMultipleStorageData({StorageType::Animal, StorageType::User},
                                            {R"({"a":1})", R"({"exp":9007199254740993})"}));
         },
         "POST", v + "/game/data/multiple/update",
         R"({"type":["Animal","User"],"data":["{\"a\":1}","{\"exp\":9007199254740993}"]})"},
        {"single fetch", [&](APIConnector& c) { start(c.GetStorageData(StorageType::DeliveryOrder)); }, "GET",
         v + "/game/data/DeliveryOrder/info", ""},
        {"single update", [&](APIConnector& c) { start(c.SetStorageData(StorageType::Store, R"({"s":2})")); }, "POST",
         v + "/game/data/Store/info", R"({"s":2})"},
        {"coupon", [&](APIConnector& c) { start(c.UseCouponReq("CPN", "store")); }, "POST",
         v + "/game/billing/coupon/consume", R"({"couponCode":"CPN","storeCode":"store"})"},
        {"friend list", [&](APIConnector& c) { start(c.GetFriendList()); }, "GET", v + "/game/friend/list", ""},
        {"waiting requests", [&](APIConnector& c) { start(c.GetFriendRequestList()); }, "GET",
         v + "/game/friend/list?status=proposal", ""},
        {"search", [&](APIConnector& c) { start(c.SearchFriendList("")); }, "GET",
         v + "/game/friend/search?nickname=", ""},
        {"recommendations", [&](APIConnector& c) { start(c.GetRecommmendFriendCandidates()); }, "GET",
         v + "/game/friend/recommend/list", ""},
        {"friend request", [&](APIConnector& c) { start(c.SendFriendRequest("o-1")); }, "POST",
         v + "/game/friend/request/send", R"({"otherUUID":"o-1"})"},
        {"decline", [&](APIConnector& c) { start(c.ResponseFriendRequest("o-1", false)); }, "POST",
         v + "/game/friend/request/response", R"({"otherUUID":"o-1","accept":false})"},
        {"accept", [&](APIConnector& c) { start(c.ResponseFriendRequest("o-2", true)); }, "POST",
         v + "/game/friend/request/response", R"({"otherUUID":"o-2","accept":true})"},
        {"unfriend", [&](APIConnector& c) { start(c.Unfriend("o-1")); }, "POST", v + "/game/friend/unfriend",
         R"({"otherUUID":"o-1"})"},
        {"mailbox", [&](APIConnector& c) { start(c.GetMailBox()); }, "GET", v + "/game/mailbox/list", ""},
        {"read", [&](APIConnector& c) { start(c.ReadMail(MailType::AdGift, "m-1")); }, "POST", v + "/game/mailbox/read",
         R"({"type":1,"mailId":"m-1"})"},
        {"delete", [&](APIConnector& c) { start(c.DeleteMail(MailType::Notice, "m-2")); }, "POST",
         v + "/game/mailbox/delete", R"({"type":3,"mailId":"m-2"})"},
        {"send with items",
         [&](APIConnector& c) {
             std::vector<MailItem> items = {
                 MailItem::FromItem(Managed::Item(static_cast<Managed::Code>(2), 7, 6000000000LL)), MailItem{5, 3, 1}};
             start(c.SendMail(MailType::Notice, "r-1", "hi", items));
         },
         "POST", v + "/game/mailbox/send",
         R"({"type":3,"message":"hi","items":[{"amount":6000000000,"code":2,"id":7},{"amount":5,"code":3,"id":1}],)"
         R"("recipient":"r-1"})"},
        {"send without items", [&](APIConnector& c) { start(c.SendMail(MailType::Notice, "r-2", "", {})); }, "POST",
         v + "/game/mailbox/send", R"({"type":3,"message":"","items":[],"recipient":"r-2"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = SeenCount();
        c.send(*connector);
        ASSERT_TRUE(Pump([&] { return SeenCount() > before; }));
        const Seen seen = SeenRequests()[before];
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.target, c.target);
        EXPECT_EQ(seen.body, c.body);
    }
}

TEST_F(APIConnectorTest, TypedAnswerDataIsRead) {
    SetReply("/api/v1/auth/timestamp", Reply{200, R"({"code":1,"message":"","data":{"timestamp":1720000000123}})"});
    std::optional<GetTimestampAns> time = Await(connector->GetTimestampReq());
    ASSERT_TRUE(time && time->data);
    EXPECT_EQ(time->data->timestamp, 1720000000123LL);

    struct Case {
        std::string name;
        std::string body;
        bool hasData;
    };
    for (const Case& c : std::vector<Case>{{"no data", R"({"code":1})", false},
                                           {"null data", R"({"code":1,"data":null})", false},
                                           {"zero", R"({"code":1,"data":{"timestamp":0}})", true}}) {
        SCOPED_TRACE(c.name);
        SetReply("/api/v1/auth/timestamp", Reply{200, c.body});
        std::optional<GetTimestampAns> answer = Await(connector->GetTimestampReq());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->data.has_value(), c.hasData);
    }
}

TEST_F(APIConnectorTest, UntypedDataIsHandedOnAsParsed) {
    const std::string data =
        R"([{"User":{"nickname":"a","exp":9007199254740993}},{"World":{}},{"Social":{"list":[1,2.5,null,true]}}])";
    SetReply("/api/v1/game/data/multiple/fetch", Reply{200, R"({"code":1,"message":"","data":)" + data + "}"});
    std::optional<GetMultipleStorageAns> answer = Await(connector->GetMultipleStorageData({StorageType::User}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(engine::JsonWriter::Write(answer->data), data);

    SetReply("/api/v1/game/data/multiple/fetch", Reply{200, R"({"code":9,"message":"none"})"});
    answer = Await(connector->GetMultipleStorageData({StorageType::User}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->data.is_null());
}

TEST_F(APIConnectorTest, StartUpInformationIsLoggedBeforeItIsRead) {
    const std::string body = R"({"code":1,"data":{"coupon":{"playstore":["1.0"],"onestore":[],"appstore":[]}}})";
    SetReply("/api/v1/game/data/info/init", Reply{200, body});
    std::optional<InitialInfoAns> answer = Await(connector->GetInitialInfoReq());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(CountLines("info: " + body), 1u);
    EXPECT_EQ(answer->data["coupon"]["playstore"][0], "1.0");
}

// --- Lifetime ---

TEST_F(APIConnectorTest, ASecondConnectorRemovesItself) {
    engine::Runtime::Step();
    ASSERT_EQ(APIConnector::Instance(), connector);
    APIConnector* second = NewConnector();
    engine::Handle<engine::GameObject> secondObject(&second->gameObject());
    engine::Runtime::Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(APIConnector::Instance(), connector);
}

// --- The game clock's adapter ---

TEST_F(APIConnectorTest, ServerClockAsksTheGameAboutTheSession) {
    EXPECT_FALSE(APIServerClock().IsServerLogined());
    bool logined = false;
    APIServerClock clock([&logined] { return logined; });
    EXPECT_FALSE(clock.IsServerLogined());
    logined = true;
    EXPECT_TRUE(clock.IsServerLogined());
}

TEST_F(APIConnectorTest, ServerClockAnswersWithTheConnectorsRequest) {
    APIServerClock clock([] { return true; });
    struct Case {
        std::string name;
        Reply reply;
        bool hasAnswer;
        int code;
        std::optional<int64_t> timestamp;
    };
    const std::vector<Case> cases = {
        {"time", {200, R"({"code":1,"data":{"timestamp":1720000000123}})"}, true, 1, 1720000000123LL},
        {"duplicated", {200, R"({"code":12})"}, true, 12, std::nullopt},
        {"nothing", {200, ""}, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetReply("/api/v1/auth/timestamp", c.reply);
        std::optional<TimeUtility::IServerClock::TimestampAnswer> answer = Await(clock.GetTimestampReq());
        ASSERT_EQ(answer.has_value(), c.hasAnswer);
        if (answer) {
            EXPECT_EQ(answer->code, c.code);
            EXPECT_EQ(answer->timestampMs, c.timestamp);
        }
    }

    engine::Object::DestroyImmediate(&connector->gameObject());
    engine::Runtime::Step();
    const size_t before = SeenCount();
    EXPECT_FALSE(Await(clock.GetTimestampReq()).has_value());
    EXPECT_EQ(SeenCount(), before);
}

} // namespace
} // namespace Vantor::Network
