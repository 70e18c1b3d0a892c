#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/HttpRequest.h"
#include "server/HttpServer.h"

namespace PetalServer {

// One client connection: reads requests one after another under the server's deadlines and limits, hands each to
// the worker pool and writes its answer. Nothing of it blocks a thread while it waits for the client.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server, std::string peer);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    void Start();
    // Closes the connection if it is still idle under `token` (from any thread).
    void Shed(std::uint64_t token);

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    // Waits for the first byte of the next request (or of the first), then reads its header.
    void AwaitNext(bool first);
    void ReadHeader();
    // Answers or closes after a failed read (an oversized body, a malformed message, a lost peer); false when the
    // read succeeded.
    bool EndedByReadError(boost::beast::error_code error);
    void OnHeader(boost::beast::error_code error);
    void AdmitThenReadBody();
    void ReadBody();
    // Reads the body piece by piece, counting the bytes of its framing too against the route's limit.
    void ReadSomeBody();
    void OnBody(boost::beast::error_code error);
    void Dispatch();
    // Builds the answer on the worker pool, among the few large builds that run at once.
    void BuildOffLoop();
    // Counts a large answer in the budget, or puts the busy refusal in its place; whether it was counted.
    bool Count(HttpAnswer& answer);
    // Sends the answer; the connection stays open only when `keepAlive`.
    void Send(HttpAnswer answer, bool keepAlive);
    void Send(std::string body, bool keepAlive) { Send(HttpAnswer::Of(std::move(body)), keepAlive); }
    // Sends an answer `Count` has seen.
    void SendCounted(HttpAnswer answer, bool keepAlive, bool charged);
    // Gives the answer's count back and frees it on the worker pool, away from the loop.
    void DropAnswer();
    // Writes the next slice of the answer under the floor rate's deadline.
    void WriteSlice();
    void EndAnswer();
    void Close();
    bool BodyPending() const;

    boost::beast::tcp_stream _stream;
    HttpServer& _server;
    std::string _peer;
    boost::beast::flat_buffer _buffer;
    std::optional<Parser> _parser;
    HttpRequest _request;
    HttpServer::Application::Plan _plan;
    std::chrono::steady_clock::time_point _headerDeadline;
    // Non-zero while the connection waits for a request and may be shed.
    std::uint64_t _idleToken = 0;
    std::size_t _bodyRead = 0;
    // The answer being written, its header first, and how far it is written.
    HttpAnswer _answer;
    bool _charged = false;
    std::size_t _piece = 0;
    std::size_t _offset = 0;
    std::vector<boost::asio::const_buffer> _slice;
    bool _keepAlive = false;
    bool _keepAfterAnswer = false;
};

} // namespace PetalServer
