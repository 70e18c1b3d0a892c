/*
 * Carries one connection through its requests, each step an asynchronous operation whose handler
 * starts the next. A request goes from the wait for its first byte to its header, its plan, an
 * admission check if the plan asks for one, its body and the handler, and its answer then leaves
 * in slices before the connection waits again or closes. Handlers run on the loop or on the worker
 * pool, and pool results are posted back to the connection's executor before the stream is
 * touched. Each pending handler holds a shared pointer to the session, so the session ends, and
 * gives back what it still holds, once none is left.
 */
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

// Gives 0 to 15, or -1 for a character that is no hex digit, which Decode takes as a broken
// escape.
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
            // Both digits must lie inside the text: "%41" has size 3 and passes at index 0 (2 <
            // 3), while "%4" has size 2 and is refused.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // For "%2F" this is 2 * 16 + 15 = 47, the slash.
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

// Splits the target at its separators first and decodes the parts afterwards, so an escaped "%26"
// or "%3D" stays part of a name or value instead of cutting it. False for a broken escape, by
// which time the path and some parameters may already be set.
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
        // The last pair leaves an empty view, which ends the loop. Empty pairs are skipped, so
        // "a=1&&b" gives a as "1" and b as an empty value.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        std::size_t equals = pair.find('=');
        auto key = Decode(pair.substr(0, equals), true);
        // A missing '=' needs its own case: npos + 1 wraps to 0, and the whole pair would become
        // the value.
        auto value = Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
        if (!key || !value) {
            return false;
        }
        // emplace leaves a name that is already there alone, so "a=1&a=2" keeps 1.
        request.params.emplace(std::move(*key), std::move(*value));
    }
    return true;
}

// Tells a parser's complaint about the message from a socket error or a timeout by comparing
// categories; bad_target serves only as a member of the HTTP category.
bool IsHttpError(const beast::error_code& error) {
    return error.category() == make_error_code(http::error::bad_target).category();
}

// An answer at most this large is never refused for the budget: a connection holds one answer at a time, so the
// small ones together stay within the connection cap times this.
constexpr std::size_t SmallAnswerBytes = 64 * 1024;
// One write of an answer: the loop serves other connections between slices.
constexpr std::size_t SliceBytes = 256 * 1024;

// Whether the transfer codings named are exactly "chunked", the only one the server reads.
bool OnlyChunked(const http::request_parser<http::string_body>::value_type& message) {
    // Counted over all Transfer-Encoding fields together, so repeating the field is no different
    // from a list. No field at all leaves 0 and true, which passes.
    int codings = 0;
    bool chunked = true;
    for (const auto& field : message) {
        if (field.name() != http::field::transfer_encoding) {
            continue;
        }
        std::string_view value(field.value().data(), field.value().size());
        while (true) {
            std::size_t comma = value.find(',');
            std::string_view coding = value.substr(0, comma);
            std::size_t first = coding.find_first_not_of(" \t");
            std::size_t last = coding.find_last_not_of(" \t");
            // A blank coding becomes an empty view, which still counts and does not match
            // "chunked", so an empty field is refused.
            coding = first == std::string_view::npos ? std::string_view() : coding.substr(first, last - first + 1);
            ++codings;
            chunked = chunked && beast::iequals(beast::string_view(coding.data(), coding.size()), "chunked");
            if (comma == std::string_view::npos) {
                break;
            }
            value.remove_prefix(comma + 1);
        }
    }
    // "gzip, chunked" fails on both tests, and "chunked, chunked" on the count of 2 alone.
    return codings <= 1 && chunked;
}

} // namespace

// The peer must already be counted by the server (TakePeer and the open count), because the
// destructor releases both through ReleasePeer.
HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server, std::string peer)
    // The buffer holds at most a header's worth (and a read's room): a chunk-size line, its extensions or a trailer
    // line that does not end within it is refused like an overlong header.
    : _stream(std::move(socket)), _server(server), _peer(std::move(peer)),
      _buffer(server.Settings().headerBytes + 4096) {}

HttpSession::~HttpSession() {
    // Tokens start at 1, so 0 means that the connection holds no idle mark.
    if (_idleToken != 0) {
        _server.UnmarkIdle(_idleToken);
    }
    // Still set when the session goes away in the middle of an answer; DropAnswer clears it
    // otherwise, so the budget gets each charge back once.
    if (_charged) {
        _server.Answers().Give(_answer);
    }
    _server.ReleasePeer(_peer);
}

// The deadline is a fixed point in time that covers both the wait for the first byte and the whole
// first header. The session must already be owned by a shared pointer, since AwaitNext takes one
// from it.
void HttpSession::Start() {
    _headerDeadline = std::chrono::steady_clock::now() + _server.Settings().headerTimeout;
    AwaitNext(true);
}

// Called from whichever thread is making room, so the check and the close are posted to the
// connection's executor. If a request has begun meanwhile, the token is 0 or a newer one, and the
// connection is left alone.
void HttpSession::Shed(std::uint64_t token) {
    boost::asio::post(_stream.get_executor(), [self = shared_from_this(), token] {
        if (self->_idleToken == token) {
            self->_idleToken = 0;
            self->Close();
        }
    });
}

void HttpSession::AwaitNext(bool first) {
    // Bytes left over from the last read already belong to the next request, so the header is read
    // without an idle wait; waiting on the socket could stall on a client that has sent
    // everything.
    if (_buffer.size() > 0) {
        if (!first) {
            _headerDeadline = std::chrono::steady_clock::now() + _server.Settings().headerTimeout;
        }
        ReadHeader();
        return;
    }
    // A connection waiting for a request has no thread and no parser, only a socket and a timer; while it waits it
    // may be shed to make room for another.
    _idleToken = _server.MarkIdle(shared_from_this());
    // The first wait runs against the deadline set in Start. Later waits get the idle timeout, and
    // their header deadline starts only when a byte arrives.
    if (first) {
        _stream.expires_at(_headerDeadline);
    } else {
        _stream.expires_after(_server.Settings().idleTimeout);
    }
    _stream.async_read_some(
        _buffer.prepare(4096), [self = shared_from_this(), first](beast::error_code error, std::size_t got) {
            // The mark goes before anything is read, so a connection in the middle of a request is
            // no longer offered for shedding. It is 0 here when Shed came first.
            if (self->_idleToken != 0) {
                self->_server.UnmarkIdle(self->_idleToken);
                self->_idleToken = 0;
            }
            if (error) {
                self->Close();
                return;
            }
            self->_buffer.commit(got);
            if (!first) {
                self->_headerDeadline = std::chrono::steady_clock::now() + self->_server.Settings().headerTimeout;
            }
            self->ReadHeader();
        });
}

// Starts each request from fresh state, with a new parser because one parser reads a single
// message. _headerDeadline must be set before the call.
void HttpSession::ReadHeader() {
    const auto& limits = _server.Settings();
    _request = HttpRequest();
    _request.peer = _peer;
    _bodyRead = 0;
    _parser.emplace();
    _parser->header_limit(static_cast<std::uint32_t>(limits.headerBytes));
    // The route's own limit is set once the path is known; until then the largest any route takes.
    _parser->body_limit(limits.largestBody);
    _stream.expires_at(_headerDeadline);
    http::async_read_header(
        _stream, _buffer, *_parser,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnHeader(error); });
}

// True means the connection has been answered or closed and the caller must return at once.
// Refusals sent here end the connection, as the place where the next request begins is no longer
// known. A peer that left, a message cut short and a timeout are closed without an answer.
bool HttpSession::EndedByReadError(beast::error_code error) {
    if (!error)
        return false;
    // Tested first because body_limit is itself an HTTP error and would otherwise be answered as
    // Malformed.
    if (error == http::error::body_limit)
        Send(_server.App().Refuse(_request, Refusal::TooLarge), false);
    else if (IsHttpError(error) && error != http::error::end_of_stream && error != http::error::partial_message)
        Send(_server.App().Refuse(_request, Refusal::Malformed), false);
    else
        Close();
    return true;
}

// Checks run from the cheapest to those that need the plan, and the path, method and authorization
// are filled in before PlanFor sees the request. No body byte is waited for until all of them
// pass.
void HttpSession::OnHeader(beast::error_code error) {
    if (EndedByReadError(error))
        return;
    auto& app = _server.App();
    const auto& message = _parser->get();
    _keepAlive = message.keep_alive();
    // Repeated fields count one by one: with a limit of 64, a message with 65 is refused.
    if (static_cast<std::size_t>(std::distance(message.begin(), message.end())) > _server.Settings().headerFields ||
        !ParseTarget(std::string_view(message.target().data(), message.target().size()), _request)) {
        Send(app.Refuse(_request, Refusal::Malformed), false);
        return;
    }
    // Any other coding would leave the body's end unknown, and its bytes would be read as the next request.
    if (!OnlyChunked(message)) {
        Send(HttpAnswer::Of(app.Refuse(_request, Refusal::BadFraming), 400), false);
        return;
    }
    _request.method = std::string(message.method_string());
    _request.authorization = std::string(message[http::field::authorization]);
    _plan = app.PlanFor(_request);
    if (!_plan.known) {
        // The connection is kept only when no body follows; an unread body would be parsed as the
        // next request.
        Send(app.Refuse(_request, Refusal::UnknownPath), _keepAlive && !BodyPending());
        return;
    }
    // A chunked body announces no length and passes here; it is stopped while it is read.
    auto announced = _parser->content_length();
    if (announced && *announced > _plan.bodyLimit) {
        Send(app.Refuse(_request, Refusal::TooLarge), false);
        return;
    }
    // Counts down as chunks come in, so a chunked body stops at the same limit.
    _parser->body_limit(_plan.bodyLimit);
    // A request without a body skips Admit, so a handler cannot rely on it having run.
    if (_plan.admitFirst && BodyPending()) {
        AdmitThenReadBody();
        return;
    }
    ReadBody();
}

void HttpSession::AdmitThenReadBody() {
    // The client is not charged for time spent waiting for a worker. No stream operation is
    // pending meanwhile, so the worker has the request to itself.
    _stream.expires_never();
    boost::asio::post(_server.Workers(), [self = shared_from_this()] {
        std::optional<std::string> refusal;
        try {
            refusal = self->_server.App().Admit(self->_request);
        } catch (...) {
            // A failed check counts as a refusal, so the body is not read.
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

// False right after the header when the message has no body. Needs a live parser, so it may not be
// called between requests.
bool HttpSession::BodyPending() const {
    return !_parser->is_done();
}

void HttpSession::ReadBody() {
    if (!BodyPending()) {
        OnBody({});
        return;
    }
    // Set once for the whole body, the interim reply included; ReadSomeBody does not renew it, so
    // a client sending byte by byte gains no time.
    _stream.expires_after(_server.Settings().bodyTimeout);
    const auto& expect = _parser->get()[http::field::expect];
    // Such a client may hold its body back until told to go on, and it is told only after the size
    // check and any admission have passed.
    if (beast::iequals(expect, "100-continue")) {
        static constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
        boost::asio::async_write(_stream, boost::asio::buffer(Continue.data(), Continue.size()),
                                 [self = shared_from_this()](beast::error_code error, std::size_t) {
                                     if (error) {
                                         self->Close();
                                         return;
                                     }
                                     self->ReadSomeBody();
                                 });
        return;
    }
    ReadSomeBody();
}

void HttpSession::ReadSomeBody() {
    http::async_read_some(_stream, _buffer, *_parser,
                          [self = shared_from_this()](beast::error_code error, std::size_t consumed) {
                              // Counts what the parser consumed since the header. With a limit of
                              // 1000, a chunked body of 990 bytes of payload and 20 of framing
                              // comes to 1010 and is refused.
                              self->_bodyRead += consumed;
                              // The payload alone is bounded by the parser; with its chunk lines and trailers it must
                              // fit as well.
                              if (!error && self->_bodyRead > self->_plan.bodyLimit) {
                                  error = http::error::body_limit;
                              }
                              if (self->EndedByReadError(error)) {
                                  return;
                              }
                              if (self->BodyPending()) {
                                  self->ReadSomeBody();
                              } else {
                                  self->OnBody({});
                              }
                          });
}

void HttpSession::OnBody(beast::error_code error) {
    if (EndedByReadError(error))
        return;
    _request.body = std::move(_parser->get().body());
    Dispatch();
}

void HttpSession::Dispatch() {
    // No deadline runs while the handler works; WriteSlice sets the next one.
    _stream.expires_never();
    if (_plan.inlineHandle) {
        HttpAnswer answer;
        // Tells the handler that it may answer Deferred. It is cleared below because BuildOffLoop
        // runs Handle again on the same request, which must then build the answer in full; the
        // first run must therefore leave the request usable.
        _request.onLoop = true;
        try {
            answer = _server.App().Handle(_request);
        } catch (...) {
            Close();
            return;
        }
        _request.onLoop = false;
        if (answer.deferred) {
            BuildOffLoop();
            return;
        }
        Send(std::move(answer), _keepAlive);
        return;
    }
    boost::asio::post(_server.Workers(), [self = shared_from_this()] {
        HttpAnswer answer;
        try {
            answer = self->_server.App().Handle(self->_request);
        } catch (...) {
            // The socket is used from the connection's executor, so even the close is posted
            // there.
            boost::asio::post(self->_stream.get_executor(), [self] { self->Close(); });
            return;
        }
        boost::asio::post(self->_stream.get_executor(), [self, answer = std::move(answer)]() mutable {
            self->Send(std::move(answer), self->_keepAlive);
        });
    });
}

// The build must catch its own exceptions: one that escaped would skip the step that starts the
// next waiting build or lowers the running count.
void HttpSession::BuildOffLoop() {
    _server.BuildLarge([self = shared_from_this()] {
        HttpAnswer answer;
        try {
            answer = self->_server.App().Handle(self->_request);
        } catch (...) {
            boost::asio::post(self->_stream.get_executor(), [self] { self->Close(); });
            return;
        }
        // Counted here, so that an answer refused for the budget is freed here too.
        bool charged = self->Count(answer);
        boost::asio::post(self->_stream.get_executor(), [self, answer = std::move(answer), charged]() mutable {
            self->SendCounted(std::move(answer), self->_keepAlive, charged);
        });
    });
}

// Takes the answer into the budget if it is over the small size: 65536 bytes go uncharged, 65537
// are charged. True means that a Give is owed. When the budget is full, the answer is replaced by
// an uncharged Busy refusal, and false is returned.
bool HttpSession::Count(HttpAnswer& answer) {
    if (answer.Size() <= SmallAnswerBytes) {
        return false;
    }
    if (_server.Answers().Take(answer)) {
        return true;
    }
    answer = HttpAnswer::Of(_server.App().Refuse(_request, Refusal::Busy));
    return false;
}

// For answers not yet counted; BuildOffLoop counts on the pool and calls SendCounted directly, so
// nothing is charged twice.
void HttpSession::Send(HttpAnswer answer, bool keepAlive) {
    bool charged = Count(answer);
    SendCounted(std::move(answer), keepAlive, charged);
}

// `charged` must be what Count returned for this same answer, as DropAnswer and the destructor
// rely on it.
void HttpSession::SendCounted(HttpAnswer answer, bool keepAlive, bool charged) {
    _charged = charged;
    // Taken before the header joins the pieces, since Content-Length covers the body alone.
    const std::size_t size = answer.Size();
    // Every answer has a JSON body; its header is written here in one piece and goes out before the body's pieces.
    std::string head = answer.status == 400 ? "HTTP/1.1 400 Bad Request\r\n" : "HTTP/1.1 200 OK\r\n";
    head += "Content-Type: application/json; charset=utf-8\r\n";
    if (!keepAlive) {
        head += "Connection: close\r\n";
    }
    head += "Content-Length: ";
    head += std::to_string(size);
    head += "\r\n\r\n";
    answer.pieces.insert(answer.pieces.begin(), std::make_shared<const std::string>(std::move(head)));
    _answer = std::move(answer);
    _piece = 0;
    _offset = 0;
    _keepAfterAnswer = keepAlive;
    WriteSlice();
}

// Gathers the next slice as buffers pointing into the pieces, which _answer keeps alive until the
// write ends. With a 100-byte header and a 300000-byte body, the first slice takes 100 + 262044
// bytes, the second the remaining 37956, and a third call finds nothing and ends the answer.
void HttpSession::WriteSlice() {
    _slice.clear();
    std::size_t bytes = 0;
    for (std::size_t piece = _piece, offset = _offset; piece < _answer.pieces.size() && bytes < SliceBytes;
         ++piece, offset = 0) {
        const std::string& text = *_answer.pieces[piece];
        std::size_t take = std::min(text.size() - offset, SliceBytes - bytes);
        if (take > 0) {
            _slice.push_back(boost::asio::buffer(text.data() + offset, take));
            bytes += take;
        }
    }
    if (bytes == 0) {
        EndAnswer();
        return;
    }
    // A client that takes its answer slower than the floor rate holds it no longer.
    const auto& limits = _server.Settings();
    // At the default rate of 16384 bytes a second, a full slice of 262144 bytes gets 16000 ms; 100
    // bytes would get 6 ms and are raised to a second.
    auto floorMs = static_cast<long long>(bytes * 1000 / std::max<std::size_t>(1, limits.minSendBytesPerSecond));
    _stream.expires_after(std::chrono::milliseconds(std::max(1000LL, floorMs)));
    boost::asio::async_write(_stream, _slice, [self = shared_from_this()](beast::error_code error, std::size_t sent) {
        if (error) {
            self->DropAnswer();
            self->Close();
            return;
        }
        // One slice may span several pieces, so the position is moved on piece by piece. An empty
        // piece gives a step of 0 and is passed over at once.
        while (sent > 0) {
            std::size_t left = self->_answer.pieces[self->_piece]->size() - self->_offset;
            std::size_t step = std::min(left, sent);
            self->_offset += step;
            sent -= step;
            if (self->_offset == self->_answer.pieces[self->_piece]->size()) {
                ++self->_piece;
                self->_offset = 0;
            }
        }
        self->WriteSlice();
    });
}

void HttpSession::DropAnswer() {
    if (_charged) {
        // The budget must see the answer before its pieces are moved away below.
        _server.Answers().Give(_answer);
        _charged = false;
        // Freeing a large answer's documents takes long enough to hold the loop; any other is freed at once.
        boost::asio::post(_server.Workers(), [answer = std::move(_answer)] {});
    }
    _answer = HttpAnswer();
}

void HttpSession::EndAnswer() {
    DropAnswer();
    if (!_keepAfterAnswer) {
        Close();
        return;
    }
    // An idle connection keeps no parser; ReadHeader makes a new one.
    _parser.reset();
    AwaitNext(false);
}

// May run more than once for a connection, for example after Shed and again from the cancelled
// read, so errors are ignored. Closing cancels pending operations, and their handlers then let go
// of the session.
void HttpSession::Close() {
    beast::error_code ignored;
    _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    _stream.socket().close(ignored);
}

} // namespace PetalServer
