/*
 * Checks which answers are made on the network loop and which are made off it. The first suite
 * runs an HttpServer around an application whose large answers block until released, so the server
 * can be examined in the middle of a build. The second suite uses the full game server and asks
 * its storage directly whether a fetch can be answered from memory. In the first, waiting on the
 * application's counters, not on time, fixes the order of events.
 */
#include "ServerTestFixture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "server/HttpServer.h"

namespace {

using PetalServer::HttpAnswer;
using PetalServer::HttpRequest;
using PetalServer::HttpServer;

// An application whose "/large" answers, like a fetch of documents not in memory, are built off the loop, each
// build held until the test lets it go; every other path is answered at once on the loop.
class HeldBuilds : public HttpServer::Application {
public:
    static constexpr std::size_t LargeBytes = 1024 * 1024;

    Plan PlanFor(HttpRequest&) override { return {true, 1024, false, true}; }
    std::optional<std::string> Admit(HttpRequest&) override { return std::nullopt; }
    std::string Refuse(const HttpRequest&, Refusal) override { return R"({"code":5})"; }

    // A "/large" request comes here twice: first on the loop, where it is only counted and
    // deferred, then off the loop, where the body is built.
    HttpAnswer Handle(HttpRequest& request) override {
        if (request.path != "/large") {
            return HttpAnswer::Of(R"({"code":1})");
        }
        std::unique_lock lock(_mutex);
        if (request.onLoop) {
            ++_deferred;
            _changed.notify_all();
            return HttpAnswer::Deferred();
        }
        ++_started;
        // Keeps the highest number of builds running together. Two that overlap give 2; one after
        // the other gives 1, as the count falls back to 0 in between.
        _mostAtOnce = std::max(_mostAtOnce, ++_running);
        _changed.notify_all();
        // Waiting gives up the mutex, so the loop can still enter Handle while a build is held. A
        // build that starts after the release passes straight through.
        _changed.wait(lock, [this] { return _released; });
        --_running;
        return HttpAnswer::Of(std::string(LargeBytes, 'x'));
    }

    // Whether `count` builds have started within `waitMs`.
    bool Started(int count, int waitMs = 20000) {
        std::unique_lock lock(_mutex);
        // Gives the condition's value even when time runs out, so a count reached before the call
        // answers true at once.
        return _changed.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return _started >= count; });
    }
    // Whether the loop has sent `count` requests off to be built, within `waitMs`.
    bool Deferred(int count, int waitMs = 20000) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return _deferred >= count; });
    }
    // Does not wait, unlike Started, so it can show that a further build has not begun.
    int StartedNow() {
        std::lock_guard lock(_mutex);
        return _started;
    }
    int MostAtOnce() {
        std::lock_guard lock(_mutex);
        return _mostAtOnce;
    }
    // The release is permanent, so the second call from TearDown after a test has already released
    // changes nothing.
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _deferred = 0;
    int _started = 0;
    int _running = 0;
    int _mostAtOnce = 0;
    bool _released = false;
};

class LargeAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpServer::Limits limits;
        // With a single loop, a build that blocked it would leave every other request unanswered.
        // Four workers mean that a second build is not held back for want of a thread.
        limits.networkThreads = 1;
        limits.workerThreads = 4;
        http = std::make_unique<HttpServer>(app, limits);
        std::string error;
        // Port 0 lets the system pick a free port, and the clients use the number returned.
        port = http->Bind("127.0.0.1", 0, error);
        ASSERT_GT(port, 0) << error;
        runner = std::thread([this] { http->Run(); });
    }

    void TearDown() override {
        // A test that failed early may leave a build waiting in Handle, which has no time limit,
        // so it is let go before the server stops. The runner uses the server and must be joined
        // before the server is destroyed.
        app.Release();
        http->Stop();
        runner.join();
        http.reset();
    }

    std::unique_ptr<httplib::Client> Client() const {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_connection_timeout(5, 0);
        client->set_read_timeout(20, 0);
        return client;
    }

    // The size of the body of GET `path`, or -1 without an answer.
    std::future<long> GetSize(const std::string& path) {
        // The async policy sends the request at once from its own thread; a lazy one would send
        // nothing until get() was called. The future also waits in its destructor, so a test that
        // returns early with a build held waits for the client to finish or time out.
        return std::async(std::launch::async, [this, path] {
            auto answer = Client()->Get(path);
            return answer ? static_cast<long>(answer->body.size()) : -1L;
        });
    }

    HeldBuilds app;
    std::unique_ptr<HttpServer> http;
    int port = 0;
    std::thread runner;
};

TEST_F(LargeAnswerTest, TheLoopAnswersOthersWhileALargeAnswerIsBuiltAndASecondBuildWaitsItsTurn) {
    auto first = GetSize("/large");
    // The second request is sent only once the first is being built, so it is certain which of
    // them has to wait.
    ASSERT_TRUE(app.Started(1)) << "the first build never began";
    auto second = GetSize("/large");
    ASSERT_TRUE(app.Deferred(2)) << "the second request never reached the loop";

    // The one loop is free while the build is held, and has queued the second build before it takes this request.
    auto small = Client()->Get("/small");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->body, R"({"code":1})");
    EXPECT_EQ(app.StartedNow(), 1) << "a second build ran beside the first on a server of one loop";

    app.Release();
    EXPECT_EQ(first.get(), static_cast<long>(HeldBuilds::LargeBytes));
    EXPECT_EQ(second.get(), static_cast<long>(HeldBuilds::LargeBytes));
    // Read after both answers have arrived, so the peak covers both builds from start to end.
    EXPECT_EQ(app.MostAtOnce(), 1);
    // A client can have the whole body before the server has finished its own accounting, so the
    // count is polled for up to 20 seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (http->Answers().Held() != 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(http->Answers().Held(), 0u) << "the answers sent still hold the budget";
}

class FetchOnTheLoopTest : public ServerTest {};

TEST_F(FetchOnTheLoopTest, OnlyDocumentsInMemoryAreAnsweredOnTheLoop) {
    Player rose = SignUp("player-1", "Rose");
    Player lily = SignUp("player-2", "Lily");
    ASSERT_EQ(Upload(rose, {{"World", R"({"small":true})"}})["code"], 1);
    // Fourteen documents of 420 KB: more than the memory one account may keep.
    std::vector<std::pair<std::string, std::string>> large;
    for (const auto& category : PetalServer::StorageService::Categories()) {
        // The wrapper adds 11 characters to the 430080 of fill, making each document 430091 bytes.
        large.emplace_back(category, R"({"fill":")" + std::string(420 * 1024, 'f') + R"("})");
    }
    ASSERT_EQ(Upload(lily, large)["code"], 1);
    std::string all;
    for (const auto& category : PetalServer::StorageService::Categories()) {
        all += (all.empty() ? "" : ",") + category;
    }

    auto& storage = server->Storage();
    // With the last argument true, storage reports that a read is needed and does not perform it.
    // The next check depends on that: had this call loaded the document, FetchOne would find it in
    // memory.
    EXPECT_TRUE(storage.FetchMultiple(rose.id, "World", std::nullopt, true).readNeeded) << "not read yet";
    EXPECT_TRUE(storage.FetchOne(rose.id, "World", true).readNeeded) << "not read yet";
    // An ordinary fetch reads the document and keeps it, which turns the answers of the same two
    // calls around below.
    ASSERT_EQ(Get("/game/data/multiple/fetch", {{"categories", "World"}}, rose.token)["code"], 1);
    auto kept = storage.FetchMultiple(rose.id, "World", std::nullopt, true);
    EXPECT_FALSE(kept.readNeeded);
    EXPECT_EQ(kept.ToBody(), R"({"code":1,"message":"success","data":[{"World":{"small":true}}],)"
                             R"("revisions":{"World":1}})");
    EXPECT_EQ(storage.FetchOne(rose.id, "World", true).rawData, R"({"small":true})");

    // Read in full off the loop, and never kept: every fetch of them leaves the loop.
    auto fetched = client->Get("/api/v1/game/data/multiple/fetch?categories=" + all, Bearer(lily.token));
    ASSERT_TRUE(fetched);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the megabytes behind it.
    EXPECT_EQ(fetched->body.rfind(R"({"code":1,"message":"success","data":[{"Animal":{"fill":"ff)", 0), 0u)
        << fetched->body.substr(0, 100);
    // The fill alone comes to 6021120 bytes, so a body missing any one document would fall short.
    EXPECT_GT(fetched->body.size(), 14u * 420 * 1024);
    EXPECT_TRUE(storage.FetchMultiple(lily.id, all, std::nullopt, true).readNeeded);
}

} // namespace
