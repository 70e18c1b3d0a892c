#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <optional>
#include <string>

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

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    // Waits for the first byte of the next request on a kept connection, then reads its header.
    void AwaitNext();
    void ReadHeader();
    // Answers or closes after a failed read (an oversized body, a malformed message, a lost peer); false when the
    // read succeeded.
    bool EndedByReadError(boost::beast::error_code error);
    void OnHeader(boost::beast::error_code error);
    void AdmitThenReadBody();
    void ReadBody();
    void OnBody(boost::beast::error_code error);
    void Dispatch();
    // Sends `body` as the answer; the connection stays open only when `keepAlive`.
    void Send(std::string body, bool keepAlive);
    void Close();
    bool BodyPending() const;

    boost::beast::tcp_stream _stream;
    HttpServer& _server;
    std::string _peer;
    boost::beast::flat_buffer _buffer;
    std::optional<Parser> _parser;
    HttpRequest _request;
    HttpServer::Application::Plan _plan;
    // The answer being written: its header and its body.
    std::string _head;
    std::string _body;
    bool _keepAlive = false;
};

} // namespace PetalServer
