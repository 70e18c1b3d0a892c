#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/AnswerBudget.h"
#include "server/HttpAnswer.h"
#include "server/HttpRequest.h"

namespace PetalServer {

// The network side of the server: HTTP/1.1 with keep-alive on event loops, so idle and slow connections cost no
// thread. There is one loop per network thread, each run by its own thread alone; a connection lives on one loop.
// A request whose plan says it only reads is handled right there on the connection's thread, with no hand-off;
// any other handler is posted to the worker pool, so a database write held up by its commit holds one worker while
// the loops go on serving every connection. Every read has a deadline and a size limit; a peer address may hold only
// so many connections at once.
class HttpSession;

// Answers are sent in slices from their pieces, so a large one never holds a loop for its whole size; one a handler
// on a loop cannot build from memory is built on the worker pool, a few at a time, and is counted, and freed, there
// too. Every answer over a small size is counted in one budget for all connections, and a connection that takes its
// answer slower than a floor rate is ended. When the connections near the process's descriptor limit, the oldest idle
// ones (kept alive between requests, or not yet sent a byte) are closed to make room.
class HttpServer {
public:
    struct Limits {
        std::size_t headerBytes = 16 * 1024;
        std::size_t headerFields = 64;
        std::chrono::milliseconds headerTimeout{10000};
        std::chrono::milliseconds bodyTimeout{60000};
        std::chrono::milliseconds idleTimeout{60000};
        // Each slice of an answer must be taken within its size at this rate (and at least a second).
        std::size_t minSendBytesPerSecond = 16 * 1024;
        // What all answers being sent may hold together; an answer past it is refused as Busy.
        std::size_t answerBytes = 256 * 1024 * 1024;
        // Connections open at once; 0: the descriptor limit less `descriptorReserve` and those already open.
        int maxConnections = 0;
        int descriptorReserve = 64;
        // The largest body any route takes; each route's own limit is at most this.
        std::size_t largestBody = 8 * 1024 * 1024;
        int connectionsPerPeer = 128;
        // 0: one per core the process may run on (bounded).
        int networkThreads = 0;
        int workerThreads = 32;
    };

    // What the server asks of the application. Plan runs on the event loop and must be quick; Admit and Handle run
    // on the worker pool.
    class Application {
    public:
        // BadFraming: a transfer coding the server does not speak; answered with HTTP 400.
        enum class Refusal { UnknownPath, TooLarge, Malformed, Busy, BadFraming };
        struct Plan {
            bool known = false;
            std::size_t bodyLimit = 0;
            // Admit before the body is read (a large body is read only for a caller who may send it).
            bool admitFirst = false;
            // Handled on the connection's own thread: the handler only reads and never waits on a write.
            bool inlineHandle = false;
        };
        virtual ~Application() = default;
        virtual Plan PlanFor(HttpRequest& request) = 0;
        // None to go on reading the body; an answer body to send instead and close.
        virtual std::optional<std::string> Admit(HttpRequest& request) = 0;
        virtual HttpAnswer Handle(HttpRequest& request) = 0;
        virtual std::string Refuse(const HttpRequest& request, Refusal refusal) = 0;
    };

    HttpServer(Application& application, Limits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds exclusively (a port another process listens on is refused); the port bound, or -1 with `error` set.
    int Bind(const std::string& address, int port, std::string& error);
    // Serves until Stop; returns at once when Stop came first.
    void Run();
    void Stop();

    Application& App() { return _application; }
    const Limits& Settings() const { return _limits; }
    // Where handlers that may write run: a pool of its own, so a handler waiting on a commit holds no loop.
    boost::asio::io_context& Workers() { return _workers; }
    // Runs `build` on the worker pool once fewer than one per two network threads (at least one) run, in the order
    // asked: what is being built beside the budget stays within that many answers.
    void BuildLarge(std::function<void()> build);
    // The number of network threads a setting of `wanted` means (0: one per core this process may run on).
    static int NetworkThreadsFor(int wanted);
    // Ends the count of one connection of `peer`.
    void ReleasePeer(const std::string& peer);
    AnswerBudget& Answers() { return _answers; }
    // The connections this server keeps open at once (set by Bind).
    int ConnectionCap() const { return _connectionCap; }
    // Raises this process's soft limit of open files to its hard limit; the soft limit in force afterwards.
    static std::size_t RaiseDescriptorLimit();
    // Gives large blocks (documents, answers) memory of their own, returned to the system when freed: they are built
    // and freed on many threads, and memory freed into one thread's pool would stay there, past the stated bound.
    static void MapLargeAllocations();

    // A connection waiting for its next request (or its first byte) may be closed to make room: a token to end it.
    std::uint64_t MarkIdle(const std::shared_ptr<HttpSession>& session);
    void UnmarkIdle(std::uint64_t token);
    // The connections waiting for a request now.
    std::size_t IdleConnections();

private:
    void Accept();
    bool TakePeer(const std::string& peer);
    // Asks the oldest idle connection to close; false when none is idle.
    bool ShedOldestIdle();
    void RunLargeBuild(std::function<void()> build);

    Application& _application;
    Limits _limits;
    // Before the loops: connections still queued in them when they go away release their peer, idle mark and
    // answer here.
    std::mutex _peerMutex;
    std::map<std::string, int> _peerConnections;
    AnswerBudget _answers;
    std::atomic<int> _open{0};
    int _connectionCap = 1 << 20;
    std::mutex _idleMutex;
    std::uint64_t _nextIdle = 0;
    std::map<std::uint64_t, std::weak_ptr<HttpSession>> _idle;
    std::mutex _stateMutex;
    bool _stopped = false;
    std::vector<std::unique_ptr<boost::asio::io_context>> _loops;
    std::size_t _nextLoop = 0;
    boost::asio::io_context _workers;
    std::optional<boost::asio::ip::tcp::acceptor> _acceptor;
    // After the loops and the pool: the builds still waiting hold their connections.
    std::mutex _buildMutex;
    std::size_t _buildsRunning = 0;
    std::deque<std::function<void()>> _buildsWaiting;
};

} // namespace PetalServer
