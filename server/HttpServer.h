#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpRequest.h"

namespace PetalServer {

// The network side of the server: HTTP/1.1 with keep-alive on an event loop, so idle and slow connections cost no
// thread. The loop is run by `networkThreads + workerThreads` threads; each request's handler is posted to it as a
// job of its own, apart from the connection's reads and writes, so a slow database call holds one thread while the
// others go on serving every connection. Every read has a deadline and a size limit; a peer address may hold only so
// many connections at once.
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
        int networkThreads = 2;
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
    // Where handlers run: the same loop, run by the network and the worker threads together, so that a handler
    // posted from a loop thread usually runs on that thread without a hand-off, while a slow one holds only its own
    // thread and the other threads go on serving every connection.
    boost::asio::io_context& Workers() { return _io; }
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
    boost::asio::io_context _io;
    std::optional<boost::asio::ip::tcp::acceptor> _acceptor;
};

} // namespace PetalServer
