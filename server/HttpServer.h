#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpRequest.h"

namespace PetalServer {

// The network side of the server: HTTP/1.1 with keep-alive on event loops, so idle and slow connections cost no
// thread. There is one loop per network thread, each run by its own thread alone; a connection lives on one loop.
// A request whose plan says it only reads is handled right there on the connection's thread, with no hand-off;
// any other handler is posted to the worker pool, so a database write held up by its commit holds one worker while
// the loops go on serving every connection. Every read has a deadline and a size limit; a peer address may hold only
// so many connections at once.
class HttpServer {
public:
    struct Limits {
        std::size_t headerBytes = 16 * 1024;
        std::size_t headerFields = 64;
        std::chrono::milliseconds headerTimeout{10000};
        std::chrono::milliseconds bodyTimeout{60000};
        std::chrono::milliseconds idleTimeout{60000};
        std::chrono::milliseconds writeTimeout{60000};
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
        enum class Refusal { UnknownPath, TooLarge, Malformed };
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
        virtual std::string Handle(HttpRequest& request) = 0;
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
    // The number of network threads a setting of `wanted` means (0: one per core this process may run on).
    static int NetworkThreadsFor(int wanted);
    // Ends the count of one connection of `peer`.
    void ReleasePeer(const std::string& peer);

private:
    void Accept();
    bool TakePeer(const std::string& peer);

    Application& _application;
    Limits _limits;
    // Before the loop: connections still queued in it when it goes away release their peer here.
    std::mutex _peerMutex;
    std::map<std::string, int> _peerConnections;
    std::mutex _stateMutex;
    bool _stopped = false;
    std::vector<std::unique_ptr<boost::asio::io_context>> _loops;
    std::size_t _nextLoop = 0;
    boost::asio::io_context _workers;
    std::optional<boost::asio::ip::tcp::acceptor> _acceptor;
};

} // namespace PetalServer
