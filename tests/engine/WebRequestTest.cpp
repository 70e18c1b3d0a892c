#include "engine/web/WebRequest.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequestManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using Kind = WebRequest::ResultKind;

// What the server saw of the last request, written by its worker thread.
struct Received {
    std::string method;
    std::string body;
    // Names compare without case, as in HTTP.
    httplib::Headers headers;

    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "<absent>" : it->second;
    }
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Requests to 127.0.0.1 must not wander off to a proxy named by the environment.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        ProcessReset::ResetAll();
        Log::SetStderr(false);
        _sink = Log::AddSink([this](LogLevel, std::string_view line) { _logLines.emplace_back(line); });
    }

    void TearDown() override {
        ReleaseHeldAnswers();
        // Drops the client's kept-alive connections first, so the server's workers are not left waiting on them.
        ProcessReset::ResetAll();
        if (_serverThread.joinable()) {
            _server.stop();
            _serverThread.join();
        }
        Log::RemoveSink(_sink);
        Log::SetStderr(true);
    }

    void StartServer() {
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _serverThread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 1000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(_server.is_running());
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // Pumps the manager the way the frame loop does; false when the request is still running after `maxPolls`.
    static bool PumpUntilDone(const WebRequest& request, int maxPolls = 3000) {
        for (int i = 0; i < maxPolls && !request.IsDone(); ++i) {
            WebRequestManager::Poll();
            std::this_thread::sleep_for(1ms);
        }
        return request.IsDone();
    }

    // Handlers that must not answer wait here until the test ends, at most a few seconds so the server can stop.
    void HoldAnswer() {
        std::unique_lock lock(_holdMutex);
        _holdReleased.wait_for(lock, 5s, [this] { return _released; });
    }

    void ReleaseHeldAnswers() {
        {
            std::lock_guard lock(_holdMutex);
            _released = true;
        }
        _holdReleased.notify_all();
    }

    void Record(const httplib::Request& request) {
        std::lock_guard lock(_receivedMutex);
        _received.method = request.method;
        _received.body = request.body;
        _received.headers = request.headers;
    }

    Received LastReceived() {
        std::lock_guard lock(_receivedMutex);
        return _received;
    }

    bool Logged(std::string_view fragment) const {
        for (const auto& line : _logLines)
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    httplib::Server _server;
    int _port = 0;

private:
    std::thread _serverThread;
    std::mutex _holdMutex;
    std::condition_variable _holdReleased;
    bool _released = false;
    std::mutex _receivedMutex;
    Received _received;
    std::vector<std::string> _logLines;
    int _sink = 0;
};

TEST_F(WebRequestTest, GetReturnsTheAnswerBody) {
    _server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("Hello, Petal Town", "text/plain");
    });
    StartServer();

    WebRequest request = WebRequest::Get(Url("/hello"));
    EXPECT_FALSE(request.IsDone());
    ASSERT_TRUE(request.Send());
    EXPECT_EQ(WebRequestManager::ActiveCount(), 1);
    EXPECT_EQ(request.Result(), Kind::InProgress);

    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.Result(), Kind::Success);
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), "Hello, Petal Town");
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(WebRequestManager::ActiveCount(), 0);
}

TEST_F(WebRequestTest, PostDeliversRawBodyAndHeadersExactly) {
    _server.Post("/save", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        response.set_content(R"({"saved":true,"shop":"꽃집"})", "application/json");
    });
    StartServer();
    // Multi-byte text, quotes, a line break and a trailing space must arrive byte for byte.
    const std::string body = "{\"name\":\"꽃집 하나\",\"note\":\"line1\\nline2 \\\"quoted\\\"\"}\n ";

    WebRequest request = WebRequest::Post(Url("/save"), body);
    ASSERT_TRUE(request.SetRequestHeader("Content-Type", "application/json; charset=utf-8"));
    ASSERT_TRUE(request.SetRequestHeader("Authorization", "Bearer first"));
    // A second value for the same name (any case) replaces the first rather than sending both.
    ASSERT_TRUE(request.SetRequestHeader("authorization", "Bearer token-123"));
    ASSERT_TRUE(request.Send());
    ASSERT_TRUE(PumpUntilDone(request));

    EXPECT_EQ(request.Result(), Kind::Success);
    EXPECT_EQ(request.Text(), R"({"saved":true,"shop":"꽃집"})");
    const Received received = LastReceived();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, body);
    EXPECT_EQ(received.Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(received.Header("Authorization"), "Bearer token-123");
    EXPECT_EQ(received.headers.count("Authorization"), 1u);
    EXPECT_EQ(received.headers.count("Expect"), 0u);
}

TEST_F(WebRequestTest, ErrorStatusesAreProtocolErrorsWithReadableBodies) {
    struct Case {
        int status;
        std::string body;
        std::string statusLine;
    };
    const std::vector<Case> cases = {
        {500, R"({"error":"database unavailable","code":17})", "HTTP/1.1 500 Internal Server Error"},
        {404, "no such shop", "HTTP/1.1 404 Not Found"},
        {401, "", "HTTP/1.1 401 Unauthorized"},
    };
    _server.Get(R"(/status/(\d+))", [&cases](const httplib::Request& request, httplib::Response& response) {
        const int status = std::stoi(request.matches[1].str());
        for (const Case& c : cases)
            if (c.status == status)
                response.set_content(c.body, "application/json");
        response.status = status;
    });
    StartServer();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        WebRequest request = WebRequest::Get(Url("/status/" + std::to_string(c.status) + "?token=secret-token"));
        ASSERT_TRUE(request.Send());
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request.Result(), Kind::ProtocolError);
        EXPECT_EQ(request.ResponseCode(), c.status);
        EXPECT_EQ(request.Text(), c.body);
        EXPECT_EQ(request.Error(), c.statusLine);
    }
    EXPECT_TRUE(Logged("HTTP/1.1 500 Internal Server Error"));
    // The endpoint is logged, but never the query string that may carry a token.
    EXPECT_FALSE(Logged("secret-token"));
}

TEST_F(WebRequestTest, UnansweredRequestTimesOut) {
    struct Case {
        const char* name;
        std::chrono::milliseconds requestTimeout;
        std::chrono::milliseconds defaultTimeout;
    };
    const std::vector<Case> cases = {
        {"own time-out", 300ms, WebRequestManager::BuiltInTimeout},
        {"default time-out", 0ms, 300ms},
    };
    _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        HoldAnswer();
        response.set_content("too late", "text/plain");
    });
    StartServer();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WebRequestManager::SetDefaultTimeout(c.defaultTimeout));
        WebRequest request = WebRequest::Get(Url("/slow"));
        ASSERT_TRUE(request.SetTimeout(c.requestTimeout));
        ASSERT_TRUE(request.Send());
        // Far more polls than 300 ms needs, far fewer than the built-in 15 s.
        ASSERT_TRUE(PumpUntilDone(request, 1500));
        EXPECT_EQ(request.Result(), Kind::ConnectionError);
        EXPECT_THAT(request.Error(), HasSubstr("timed out"));
        EXPECT_EQ(request.Text(), "");
        EXPECT_EQ(WebRequestManager::ActiveCount(), 0);
    }
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    // A port that is bound but not listening refuses every connection, and no one else can take it meanwhile.
    const int blocker = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(blocker, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ASSERT_EQ(bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length), 0);
    _port = ntohs(address.sin_port);

    WebRequest request = WebRequest::Post(Url("/save"), "{}");
    ASSERT_TRUE(request.Send());
    const bool done = PumpUntilDone(request);
    close(blocker);

    ASSERT_TRUE(done);
    EXPECT_EQ(request.Result(), Kind::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_EQ(request.Text(), "");
    EXPECT_FALSE(request.Error().empty());
    EXPECT_TRUE(Logged(request.Error()));
}

TEST_F(WebRequestTest, CancellingInFlightTakesTheTransferOffSafely) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<WebRequest>&)> cancel;
        // Null when the request itself is gone.
        bool requestRemains;
    };
    const std::vector<Case> cases = {
        {"abort", [](std::unique_ptr<WebRequest>& request) { request->Abort(); }, true},
        {"destroy", [](std::unique_ptr<WebRequest>& request) { request.reset(); }, false},
        {"process reset", [](std::unique_ptr<WebRequest>&) { ProcessReset::ResetAll(); }, true},
        {"abort all", [](std::unique_ptr<WebRequest>&) { WebRequestManager::AbortAll(); }, true},
    };
    _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        HoldAnswer();
        response.set_content("too late", "text/plain");
    });
    StartServer();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = std::make_unique<WebRequest>(WebRequest::Get(Url("/slow")));
        ASSERT_TRUE(request->Send());
        // Let the transfer connect and send, so it is truly in flight.
        for (int i = 0; i < 20; ++i) {
            WebRequestManager::Poll();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(WebRequestManager::ActiveCount(), 1);

        c.cancel(request);
        EXPECT_EQ(WebRequestManager::ActiveCount(), 0);
        // Later frames must not touch the cancelled transfer (the sanitizers catch it if they do).
        for (int i = 0; i < 5; ++i)
            WebRequestManager::Poll();
        ASSERT_EQ(request != nullptr, c.requestRemains);
        if (request) {
            EXPECT_TRUE(request->IsDone());
            EXPECT_EQ(request->Result(), Kind::ConnectionError);
            EXPECT_EQ(request->Error(), "Request aborted");
            EXPECT_FALSE(request->Send());
        }
    }
}

TEST_F(WebRequestTest, RequestsMovedWhileInFlightGetTheirOwnAnswers) {
    _server.Get(R"(/shop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("shop " + request.matches[1].str(), "text/plain");
    });
    StartServer();

    // Growing the vector moves the requests already sent.
    std::vector<WebRequest> requests;
    for (int i = 0; i < 5; ++i) {
        requests.push_back(WebRequest::Get(Url("/shop/" + std::to_string(i))));
        ASSERT_TRUE(requests.back().Send());
        WebRequestManager::Poll();
    }
    WebRequest first = std::move(requests.front());
    EXPECT_TRUE(requests.front().IsDone());
    EXPECT_FALSE(requests.front().Send());

    ASSERT_TRUE(PumpUntilDone(first));
    EXPECT_EQ(first.Text(), "shop 0");
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(PumpUntilDone(requests[i]));
        EXPECT_EQ(requests[i].Result(), Kind::Success);
        EXPECT_EQ(requests[i].Text(), "shop " + std::to_string(i));
    }
    EXPECT_EQ(WebRequestManager::ActiveCount(), 0);
}

TEST_F(WebRequestTest, MalformedHeadersAreRefusedAndNeverSent) {
    struct Case {
        std::string name;
        std::string value;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"X-Shop-Id", "42", true}, {"X-Empty", "", true},    {"X-Injected", "1\r\nX-Evil: yes", false},
        {"X-Line", "a\nb", false}, {"X Spaced", "1", false}, {"X-Evil:", "yes", false},
        {"", "nameless", false},
    };
    _server.Get("/headers", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        response.set_content("ok", "text/plain");
    });
    StartServer();

    WebRequest request = WebRequest::Get(Url("/headers"));
    for (const Case& c : cases)
        EXPECT_EQ(request.SetRequestHeader(c.name, c.value), c.accepted) << c.name;
    ASSERT_TRUE(request.Send());
    EXPECT_FALSE(request.SetRequestHeader("X-Late", "1"));
    EXPECT_FALSE(request.SetTimeout(1s));
    EXPECT_FALSE(request.Send());
    ASSERT_TRUE(PumpUntilDone(request));

    EXPECT_EQ(request.Result(), Kind::Success);
    const Received received = LastReceived();
    EXPECT_EQ(received.Header("X-Shop-Id"), "42");
    EXPECT_EQ(received.headers.count("X-Evil"), 0u);
    EXPECT_EQ(received.headers.count("X-Late"), 0u);
}

TEST_F(WebRequestTest, DefaultTimeoutRefusesNonPositiveValues) {
    EXPECT_EQ(WebRequestManager::DefaultTimeout(), 15000ms);
    EXPECT_TRUE(WebRequestManager::SetDefaultTimeout(2s));
    EXPECT_FALSE(WebRequestManager::SetDefaultTimeout(0ms));
    EXPECT_FALSE(WebRequestManager::SetDefaultTimeout(-5ms));
    EXPECT_EQ(WebRequestManager::DefaultTimeout(), 2000ms);
    ProcessReset::ResetAll();
    EXPECT_EQ(WebRequestManager::DefaultTimeout(), 15000ms);
}

TEST(WebRequestEscapeTest, PercentEncodesEverythingOutsideUnreserved) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const std::vector<Case> cases = {
        {"User,World", "User%2CWorld"},
        {"a&b=c", "a%26b%3Dc"},
        {"petal town shop", "petal%20town%20shop"},
        {"꽃집", "%EA%BD%83%EC%A7%91"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"100%+/?#[]@!$'()*;:", "100%25%2B%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%3B%3A"},
        {std::string("a\0b\x7f", 4), "a%00b%7F"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebRequest::EscapeURL(c.text), c.escaped) << c.text;
}

} // namespace
} // namespace engine
