/*
 * Gives a test a real HTTP peer inside its own process. The constructor binds the socket and
 * starts the thread; Serve then takes connections in turn, and Answer parses a request, records it
 * and passes it to the handler, whose Reply goes back as JSON. The handler runs on the server's
 * thread, so state it shares with the test needs its own guard. The atomic stop flag and the mutex
 * around the recorded requests are what the two threads share after start-up. A test checks
 * IsListening first, then builds its address from Port.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/time/Runtime.h"

#include <atomic>
#include <chrono>
#include <cctype>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A plain HTTP/1.1 server on 127.0.0.1 and a free port, in a thread of its own, answering one connection at a time
// and closing each after its answer. What it answers is the test's handler; it keeps every request it read.
class LoopbackHttpServer {
public:
    // Steps frames until `done`, giving this server's thread time to answer between them.
    static bool Pump(const std::function<bool()>& done, int maxFrames = 5000) {
        // The predicate is checked before the sleep, so a condition that already holds costs no
        // delay. Each unmet check gives up a millisecond; 5000 of them sleep for at least five
        // seconds together.
        return engine::Runtime::RunUntil(
            [&] {
                if (done())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            maxFrames);
    }

    struct Request {
        std::string method;
        std::string path;
        // The raw query after "?", still percent-encoded.
        std::string query;
        // The header's value as sent, less its leading spaces; empty when the header was absent.
        std::string authorization;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        // Close the connection without answering, as a server that went away does.
        bool drop = false;
    };
    using Handler = std::function<Reply(const Request&)>;

    // If binding or listening fails, no thread is started and the port stays 0, which is how
    // IsListening tells the two outcomes apart.
    explicit LoopbackHttpServer(Handler handler) : _handler(std::move(handler)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system to pick a free port, so servers in parallel test runs don't
        // collide.
        address.sin_port = 0;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listen, 16) != 0)
            return;
        // The chosen port is known only after the bind, so it is read back from the socket and
        // converted from network byte order.
        socklen_t length = sizeof address;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last: the port is set and the mutex and request list are already constructed
        // when Serve first runs.
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        // The flag goes up before the join, since Serve ends only on seeing it. The socket is
        // closed after the join, so the thread never polls a closed descriptor. Joinable is false
        // when the constructor returned early.
        _stopping = true;
        if (_thread.joinable())
            _thread.join();
        ::close(_listen);
    }
    // The thread holds this object's address, so a copy could not share it.
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool IsListening() const { return _port != 0; }
    int Port() const { return _port; }
    // A handler that blocks also holds up the destructor's join; it can poll this to give up in
    // time.
    bool Stopping() const { return _stopping; }

    // Returns a copy taken under the lock, so the caller can inspect it while the server goes on
    // adding requests.
    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }

private:
    void Serve() {
        while (!_stopping) {
            pollfd waiting{_listen, POLLIN, 0};
            // The short wait bounds how long a stop can go unnoticed while idle: about 20 ms.
            // Timeouts and failed polls both lead back to the flag.
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int connection = ::accept(_listen, nullptr, nullptr);
            if (connection < 0)
                continue;
            Answer(connection);
            ::close(connection);
        }
    }

    // Reads until `size` bytes are buffered or the peer stops sending; false when nothing more came.
    bool ReadMore(int connection, std::string& buffer) {
        char chunk[4096];
        pollfd waiting{connection, POLLIN, 0};
        // One call appends a single chunk of up to 4096 bytes, and callers loop until they have
        // enough. A silent peer is given up after 250 waits of 20 ms, about five seconds, or
        // sooner when the server is stopping.
        for (int tries = 0; tries < 250 && !_stopping; ++tries) {
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            // Zero means the peer closed its side and a negative value is an error; neither can
            // bring more data.
            if (got <= 0)
                return false;
            buffer.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        return false;
    }

    // Header names are case-insensitive in HTTP, so they are lowered before comparing. The cast to
    // unsigned char keeps bytes above 127 in the range tolower accepts.
    static std::string Lower(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    static void Send(int connection, const std::string& text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            // A send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished
            // peer into an error return instead of a SIGPIPE that would end the test process.
            const ssize_t wrote = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0)
                return;
            sent += static_cast<std::size_t>(wrote);
        }
    }

    void Answer(int connection) {
        std::string buffer;
        std::size_t headerEnd;
        // The blank line that ends the headers may arrive split across reads, so the whole buffer
        // is searched again after each one.
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(connection, buffer))
                return;

        Request request;
        std::size_t contentLength = 0;
        bool expectContinue = false;
        std::size_t lineStart = 0;
        bool firstLine = true;
        while (lineStart < headerEnd) {
            // A line end is found on each pass, because headerEnd itself is the position of one.
            std::size_t lineEnd = buffer.find("\r\n", lineStart);
            const std::string line = buffer.substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 2;
            if (firstLine) {
                firstLine = false;
                const std::size_t space = line.find(' ');
                // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
                // characters "/a?x=1", split into path "/a" and query "x=1". Without a "?" the
                // whole target is the path.
                const std::size_t secondSpace = line.find(' ', space + 1);
                request.method = line.substr(0, space);
                const std::string target = line.substr(space + 1, secondSpace - space - 1);
                const std::size_t question = target.find('?');
                request.path = target.substr(0, question);
                if (question != std::string::npos)
                    request.query = target.substr(question + 1);
                continue;
            }
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            const std::string name = Lower(line.substr(0, colon));
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ')
                value.erase(value.begin());
            if (name == "content-length")
                contentLength = static_cast<std::size_t>(std::stoul(value));
            else if (name == "authorization")
                request.authorization = value;
            else if (name == "expect" && Lower(value) == "100-continue")
                expectContinue = true;
        }
        // A client that sent this header may hold its body back until the interim answer comes, so
        // it must go out before the body is awaited.
        if (expectContinue)
            Send(connection, "HTTP/1.1 100 Continue\r\n\r\n");
        // Skips the 4 bytes of the blank line; part of the body may already have come with the
        // headers. Without a Content-Length the length is 0 and nothing more is read.
        std::string body = buffer.substr(headerEnd + 4);
        while (body.size() < contentLength)
            if (!ReadMore(connection, body))
                return;
        request.body = body.substr(0, contentLength);

        {
            // Recorded before the answer is sent, so a client that has its reply will find its
            // request in Requests. The lock ends before the handler runs, which lets a handler
            // call Requests without deadlock.
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(request);
        }
        const Reply reply = _handler(request);
        if (reply.drop)
            return;
        Send(connection, "HTTP/1.1 " + std::to_string(reply.status) +
                             " Answer\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
    }

    Handler _handler;
    // Owned by this object and closed in the destructor.
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
};
