#include "server/HttpSession.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include <array>
#include <iterator>
#include <string_view>
#include <utility>

namespace PetalServer {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using Refusal = HttpServer::Application::Refusal;

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Percent-decodes `text`; in a query a '+' stands for a space. None for a broken escape.
std::optional<std::string> Decode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '+' && plusAsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool ParseTarget(std::string_view target, HttpRequest& request) {
    std::size_t question = target.find('?');
    auto path = Decode(target.substr(0, question), false);
    if (!path) {
        return false;
    }
    request.path = std::move(*path);
    if (question == std::string_view::npos) {
        return true;
    }
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        std::size_t equals = pair.find('=');
        auto key = Decode(pair.substr(0, equals), true);
        auto value = Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
        if (!key || !value) {
            return false;
        }
        request.params.emplace(std::move(*key), std::move(*value));
    }
    return true;
}

bool IsHttpError(const beast::error_code& error) {
    return error.category() == make_error_code(http::error::bad_target).category();
}

} // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server, std::string peer)
    : _stream(std::move(socket)), _server(server), _peer(std::move(peer)) {}

HttpSession::~HttpSession() {
    _server.ReleasePeer(_peer);
}

void HttpSession::Start() {
    ReadHeader();
}

void HttpSession::AwaitNext() {
    if (_buffer.size() > 0) {
        ReadHeader();
        return;
    }
    // A kept connection waits for its next request with no thread and no parser, only a socket and a timer.
    _stream.expires_after(_server.Settings().idleTimeout);
    _stream.async_read_some(_buffer.prepare(4096),
                            [self = shared_from_this()](beast::error_code error, std::size_t got) {
                                if (error) {
                                    self->Close();
                                    return;
                                }
                                self->_buffer.commit(got);
                                self->ReadHeader();
                            });
}

void HttpSession::ReadHeader() {
    const auto& limits = _server.Settings();
    _request = HttpRequest();
    _request.peer = _peer;
    _parser.emplace();
    _parser->header_limit(static_cast<std::uint32_t>(limits.headerBytes));
    // The route's own limit is set once the path is known; until then the largest any route takes.
    _parser->body_limit(limits.largestBody);
    _stream.expires_after(limits.headerTimeout);
    http::async_read_header(
        _stream, _buffer, *_parser,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnHeader(error); });
}

bool HttpSession::EndedByReadError(beast::error_code error) {
    if (!error)
        return false;
    if (error == http::error::body_limit)
        Send(_server.App().Refuse(_request, Refusal::TooLarge), false);
    else if (IsHttpError(error) && error != http::error::end_of_stream && error != http::error::partial_message)
        Send(_server.App().Refuse(_request, Refusal::Malformed), false);
    else
        Close();
    return true;
}

void HttpSession::OnHeader(beast::error_code error) {
    if (EndedByReadError(error))
        return;
    auto& app = _server.App();
    const auto& message = _parser->get();
    _keepAlive = message.keep_alive();
    if (static_cast<std::size_t>(std::distance(message.begin(), message.end())) > _server.Settings().headerFields ||
        !ParseTarget(std::string_view(message.target().data(), message.target().size()), _request)) {
        Send(app.Refuse(_request, Refusal::Malformed), false);
        return;
    }
    _request.method = std::string(message.method_string());
    _request.authorization = std::string(message[http::field::authorization]);
    _plan = app.PlanFor(_request);
    if (!_plan.known) {
        Send(app.Refuse(_request, Refusal::UnknownPath), _keepAlive && !BodyPending());
        return;
    }
    auto announced = _parser->content_length();
    if (announced && *announced > _plan.bodyLimit) {
        Send(app.Refuse(_request, Refusal::TooLarge), false);
        return;
    }
    // Counts down as chunks come in, so a chunked body stops at the same limit.
    _parser->body_limit(_plan.bodyLimit);
    if (_plan.admitFirst && BodyPending()) {
        AdmitThenReadBody();
        return;
    }
    ReadBody();
}

void HttpSession::AdmitThenReadBody() {
    _stream.expires_never();
    boost::asio::post(_server.Workers(), [self = shared_from_this()] {
        std::optional<std::string> refusal;
        try {
            refusal = self->_server.App().Admit(self->_request);
        } catch (...) {
            refusal = self->_server.App().Refuse(self->_request, Refusal::Malformed);
        }
        boost::asio::post(self->_stream.get_executor(), [self, refusal = std::move(refusal)]() mutable {
            if (refusal) {
                self->Send(std::move(*refusal), false);
            } else {
                self->ReadBody();
            }
        });
    });
}

bool HttpSession::BodyPending() const {
    return !_parser->is_done();
}

void HttpSession::ReadBody() {
    if (!BodyPending()) {
        OnBody({});
        return;
    }
    _stream.expires_after(_server.Settings().bodyTimeout);
    auto read = [self = shared_from_this()] {
        http::async_read(self->_stream, self->_buffer, *self->_parser,
                         [self](beast::error_code error, std::size_t) { self->OnBody(error); });
    };
    const auto& expect = _parser->get()[http::field::expect];
    if (beast::iequals(expect, "100-continue")) {
        static constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
        boost::asio::async_write(_stream, boost::asio::buffer(Continue.data(), Continue.size()),
                                 [self = shared_from_this(), read](beast::error_code error, std::size_t) {
                                     if (error) {
                                         self->Close();
                                         return;
                                     }
                                     read();
                                 });
        return;
    }
    read();
}

void HttpSession::OnBody(beast::error_code error) {
    if (EndedByReadError(error))
        return;
    _request.body = std::move(_parser->get().body());
    Dispatch();
}

void HttpSession::Dispatch() {
    _stream.expires_never();
    if (_plan.inlineHandle) {
        std::string answer;
        try {
            answer = _server.App().Handle(_request);
        } catch (...) {
            Close();
            return;
        }
        Send(std::move(answer), _keepAlive);
        return;
    }
    boost::asio::post(_server.Workers(), [self = shared_from_this()] {
        std::string answer;
        try {
            answer = self->_server.App().Handle(self->_request);
        } catch (...) {
            boost::asio::post(self->_stream.get_executor(), [self] { self->Close(); });
            return;
        }
        boost::asio::post(self->_stream.get_executor(), [self, answer = std::move(answer)]() mutable {
            self->Send(std::move(answer), self->_keepAlive);
        });
    });
}

void HttpSession::Send(std::string body, bool keepAlive) {
    // Every answer is a 200 with a JSON body; its header is written here in one piece and goes out with the body in
    // one gathered write.
    static constexpr std::string_view Head = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n";
    _head.assign(Head);
    if (!keepAlive) {
        _head += "Connection: close\r\n";
    }
    _head += "Content-Length: ";
    _head += std::to_string(body.size());
    _head += "\r\n\r\n";
    _body = std::move(body);
    std::array<boost::asio::const_buffer, 2> buffers{boost::asio::buffer(_head), boost::asio::buffer(_body)};
    _stream.expires_after(_server.Settings().writeTimeout);
    boost::asio::async_write(_stream, buffers,
                             [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                                 if (error || !keepAlive) {
                                     self->Close();
                                     return;
                                 }
                                 self->_parser.reset();
                                 self->AwaitNext();
                             });
}

void HttpSession::Close() {
    beast::error_code ignored;
    _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    _stream.socket().close(ignored);
}

} // namespace PetalServer
