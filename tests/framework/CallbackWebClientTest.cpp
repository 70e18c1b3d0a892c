/*
 * Tests the callback-style web client against a real HTTP server on the loopback interface. SetUp
 * starts the server on its own thread; the handler records each request in _seen and answers 500
 * for /fail and 200 otherwise. Run starts a client routine, turns the engine's frames until the
 * callback has delivered an error and a text, and hands both back. LastSeen then shows what
 * reached the server, and logLines what the client logged. _seen is shared between threads and is
 * touched only under _mutex.
 */
#include "vantor/Network/WebClient.h"

#include "engine/EngineTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Vantor::Network {
namespace {

using namespace std::chrono_literals;

// A copy of one request as the server got it, kept after the handler's own request object is gone.
struct Seen {
    std::string method;
    std::string body;
    httplib::Headers headers;

    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        // The marker tells a header that was not sent from one sent with an empty value.
        return it == headers.end() ? "<absent>" : it->second;
    }
};

struct Received {
    std::string error;
    std::string text;
};

class CallbackWebClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A proxy set in the environment could otherwise come between the client and the local
        // server.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        // Runs on the server's threads, so the record is made under the lock, which is released
        // before the answer is built.
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(_mutex);
                _seen.push_back(Seen{request.method, request.body, request.headers});
            }
            // The path names the status to answer with.
            response.status = request.path == "/fail" ? 500 : 200;
            response.set_content(request.path == "/fail" ? R"({"code":4})" : "answer-text", "text/plain");
        };
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        // Binding comes before the thread starts, because the system picks the port and Url needs
        // it; a failure gives no positive port.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits up to about two seconds (2000 tries of 1 ms) for the server thread to start
        // listening.
        for (int i = 0; i < 2000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(_server.is_running());
        client = engine::GameObject::Create("WebClient")->AddComponent<WebClient>();
    }

    void TearDown() override {
        // Client routines are dropped first, while the server is still up. stop() then makes
        // listen_after_bind return, without which join would wait forever. The thread is not
        // joinable if SetUp gave up before starting it.
        engine::Runtime::ResetAll();
        _server.stop();
        if (_thread.joinable())
            _thread.join();
        EngineTest::TearDown();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // Runs the routine until it called back, at most a few seconds.
    std::optional<Received> Run(const std::function<engine::Routine(WebClient::ReceiveCallback)>& start) {
        std::optional<Received> received;
        int calls = 0;
        client->StartRoutine(start([&received, &calls](std::string error, std::string text) {
            ++calls;
            received = Received{std::move(error), std::move(text)};
        }));
        engine::Runtime::RunUntil(
            [&received] {
                if (received)
                    return true;
                // Frames pass much faster than the network answers, so each unfinished check gives
                // the server a millisecond of real time.
                std::this_thread::sleep_for(1ms);
                return false;
            },
            5000);
        // Two further frames give a wrong second callback the chance to arrive before the calls
        // are counted. No call at all passes here and comes back as an empty optional, which
        // callers can check.
        engine::Runtime::RunFrames(2);
        EXPECT_LE(calls, 1);
        return received;
    }

    Seen LastSeen() {
        // Returns a copy, so the caller can read it after the lock is gone; its method is empty if
        // no request has come yet.
        std::lock_guard lock(_mutex);
        return _seen.empty() ? Seen{} : _seen.back();
    }

    WebClient* client = nullptr;

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<Seen> _seen;
};

TEST_F(CallbackWebClientTest, EachCallReportsExactlyOneText) {
    struct Case {
        std::string name;
        bool post;
        std::string path;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"get", false, "/ok", true},
        {"get, error status with a body", false, "/fail", false},
        {"post", true, "/ok", true},
        {"post, error status with a body", true, "/fail", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of earlier cases, which would otherwise satisfy the log checks below.
        logLines.clear();
        const std::string url = Url(c.path);
        std::optional<Received> received = Run([&](WebClient::ReceiveCallback cb) {
            return c.post ? client->HttpPost(url, "", "", R"({"a":1})", cb) : client->HttpGet(url, "", "", cb);
        });
        ASSERT_TRUE(received.has_value());
        if (c.succeeds) {
            EXPECT_EQ(received->error, "");
            EXPECT_EQ(received->text, "answer-text");
        } else {
            EXPECT_NE(received->error, "");
            // The server did send a body with the 500, but a failed call must not pass it on as
            // text.
            EXPECT_EQ(received->text, "");
            EXPECT_TRUE(Logged("Something went wrong"));
            // The address is expected in the error log of a POST only.
            if (c.post) {
                EXPECT_TRUE(Logged("url(" + url + ")"));
            }
        }
    }
}

TEST_F(CallbackWebClientTest, NoPeerReportsTheTransportError) {
    std::optional<Received> received =
        Run([&](WebClient::ReceiveCallback cb) { return client->HttpGet("http://127.0.0.1:1/x", "", "", cb); });
    ASSERT_TRUE(received.has_value());
    EXPECT_NE(received->error, "");
    EXPECT_EQ(received->text, "");
}

TEST_F(CallbackWebClientTest, TheExtraHeaderIsSentButItsValueNeverLogged) {
    for (bool post : {false, true}) {
        SCOPED_TRACE(post);
        logLines.clear();
        Run([&](WebClient::ReceiveCallback cb) {
            return post ? client->HttpPost(Url("/ok"), "X-Api-Key", "hidden-value", "{}", cb)
                        : client->HttpGet(Url("/ok"), "X-Api-Key", "hidden-value", cb);
        });
        EXPECT_EQ(LastSeen().Header("X-Api-Key"), "hidden-value");
        EXPECT_TRUE(Logged("X-Api-Key"));
        // Looks through the whole log, since the value could leak from a line other than the one
        // naming the header.
        for (const auto& line : logLines)
            EXPECT_EQ(line.find("hidden-value"), std::string::npos) << line;
    }
}

TEST_F(CallbackWebClientTest, ContentTypeOnlyOnPostAndAlwaysJson) {
    Run([&](WebClient::ReceiveCallback cb) { return client->HttpGet(Url("/ok"), "", "", cb); });
    EXPECT_EQ(LastSeen().Header("Content-Type"), "<absent>");

    Run([&](WebClient::ReceiveCallback cb) {
        // The extra header asks for text/plain, yet JSON must be what the server reads.
        return client->HttpPost(Url("/ok"), "Content-Type", "text/plain", "{}", cb);
    });
    EXPECT_EQ(LastSeen().Header("Content-Type"), "application/json");
}

TEST_F(CallbackWebClientTest, PostBodyIsSentRawOrNotAtAll) {
    // The Korean text shows that UTF-8 bytes arrive unescaped; the empty body must still go out as
    // a POST.
    for (const std::string body : {R"({"nickname":"꽃 마을"})", ""}) {
        SCOPED_TRACE(body);
        Run([&](WebClient::ReceiveCallback cb) { return client->HttpPost(Url("/ok"), "", "", body, cb); });
        const Seen seen = LastSeen();
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.body, body);
    }
    EXPECT_TRUE(Logged("Vantor.Network.WebClient::HttpPost - answer-text"));
}

TEST_F(CallbackWebClientTest, AMissingCallbackIsSkipped) {
    // Run cannot be used here, since it waits for a callback and this one is empty.
    client->StartRoutine(client->HttpGet(Url("/ok"), "", "", {}));
    EXPECT_TRUE(engine::Runtime::RunUntil(
        [this] {
            // Without a callback the end shows only from outside: the server has the request and
            // the client has logged its call.
            if (!LastSeen().method.empty() && Logged("HttpGet"))
                return true;
            std::this_thread::sleep_for(1ms);
            return false;
        },
        5000));
}

} // namespace
} // namespace Vantor::Network
