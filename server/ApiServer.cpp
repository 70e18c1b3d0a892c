/*
 * Maps HTTP requests to calls on the account, storage, friend and mail services, and turns their
 * results into answer bodies. The nested Application is what the HTTP server calls: PlanFor picks
 * the route and stores it in the request, Admit checks a token ahead of the handler, and Handle
 * runs the route's handler using what those two left in the request. Guarded turns exceptions into
 * an error result, and AnswerInPieces logs and serialises. The route table is filled in the
 * constructor and read without a lock, so it must not change while requests are served. Call Bind
 * before Listen; Stop ends serving.
 */
#include "server/ApiServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "server/HttpServer.h"
#include "server/JsonInput.h"

namespace PetalServer {

namespace {

// Runs `work` with the request's body parsed as a JSON object; anything else is a missing parameter.
ApiResult WithBody(const HttpRequest& request, const std::function<ApiResult(const JsonInput::Json&)>& work) {
    // The parsed body lives in this frame and `work` runs before it returns, so handlers may take
    // the JSON by reference but must not keep that reference.
    auto body = JsonInput::ParseObject(request.body);
    if (!body) {
        return ApiResult::Missing();
    }
    return work(*body);
}

// Keeps an absent parameter (nullopt) apart from one that is present but empty (an empty string);
// some routes treat the two differently.
std::optional<std::string> Param(const HttpRequest& request, const char* key) {
    auto found = request.params.find(key);
    if (found == request.params.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is not a well-formed one; its code point in
// `point`.
std::size_t Utf8Sequence(std::string_view text, char32_t& point) {
    // The cast matters: where char is signed, a byte such as 0xc3 would be negative and fail the
    // range tests below. `text` must not be empty, as byte 0 is read before the size is looked at.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The lead byte alone gives the length. 0x80 to 0xbf are continuation bytes, 0xc0 and 0xc1
    // could only start overlong forms, and 0xf5 upwards would lie past the last code point, so
    // these all give 0.
    std::size_t length = byte(0) < 0x80                      ? 1
                         : byte(0) >= 0xc2 && byte(0) < 0xe0 ? 2
                         : byte(0) >= 0xe0 && byte(0) < 0xf0 ? 3
                         : byte(0) >= 0xf0 && byte(0) < 0xf5 ? 4
                                                             : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    // The shifted mask keeps the payload bits of the lead byte: 0x1f for two bytes, 0x0f for
    // three, 0x07 for four. For the bytes c3 a9, 0xc3 & 0x1f is 3, and the loop then makes (3 <<
    // 6) | 0x29 = 0xe9.
    point = length == 1 ? byte(0) : byte(0) & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3f);
    }
    // The smallest code point that needs each length, indexed by length. It rejects overlong forms
    // the lead byte lets through: e0 80 80 decodes to 0, which is below 0x800. Surrogates and
    // values above 0x10ffff are refused in the same test.
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < Least[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
        return 0;
    }
    return length;
}

// Code points a terminal or a log viewer acts on instead of showing: C0 and C1 controls, DEL, line and paragraph
// separators, and the marks that reorder text.
bool IsControl(char32_t point) {
    // The range 0x2028 to 0x202e takes in both separators and the embedding and override marks
    // that follow them; 0x2066 to 0x2069 are the isolate marks. Tab and newline count as controls
    // too.
    return point < 0x20 || (point >= 0x7f && point <= 0x9f) || point == 0x061c || point == 0x200e || point == 0x200f ||
           (point >= 0x2028 && point <= 0x202e) || (point >= 0x2066 && point <= 0x2069);
}

// A text as the log shows it: every byte of a control, of a malformed UTF-8 sequence and the backslash written as
// \xHH, so that no path forges a log line, writes a terminal escape or turns the line around.
std::string Printable(std::string_view text) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Works on bytes, not code points, so one character can give several escapes: U+202e becomes
    // \xe2\x80\xae.
    auto escape = [&](std::string_view bytes) {
        for (char c : bytes) {
            auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += Digits[byte >> 4];
            out += Digits[byte & 0x0f];
        }
    };
    while (!text.empty()) {
        char32_t point = 0;
        std::size_t length = Utf8Sequence(text, point);
        if (length == 0) {
            // Only one byte is skipped after a malformed sequence, so decoding picks up again at
            // the next byte and a valid character behind a stray byte is still shown. A text cut
            // off after e2 82 gives \xe2\x82.
            escape(text.substr(0, 1));
            length = 1;
        } else if (IsControl(point) || point == '\\') {
            escape(text.substr(0, length));
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

// Copies the settings once, when the server is built. PlanFor, by contrast, reads the body limits
// from the configuration for each request.
HttpServer::Limits LimitsOf(const ServerConfig& config) {
    HttpServer::Limits limits;
    limits.headerBytes = config.maxHeaderBytes;
    limits.headerFields = config.maxHeaderFields;
    limits.headerTimeout = std::chrono::milliseconds(config.headerTimeoutMs);
    limits.bodyTimeout = std::chrono::milliseconds(config.bodyTimeoutMs);
    limits.idleTimeout = std::chrono::milliseconds(config.idleTimeoutMs);
    limits.minSendBytesPerSecond = config.minSendBytesPerSecond;
    limits.answerBytes = config.maxAnswerBytes;
    limits.maxConnections = config.maxConnections;
    limits.descriptorReserve = config.descriptorReserve;
    // PlanFor gives a route either of the two body limits, so the overall ceiling has to be the
    // larger one, whichever way they are configured.
    limits.largestBody = std::max(config.maxBodyBytes, config.maxSmallBodyBytes);
    limits.connectionsPerPeer = config.maxConnectionsPerPeer;
    limits.networkThreads = config.networkThreads;
    limits.workerThreads = config.workerThreads;
    return limits;
}

} // namespace

// What the network side asks of the routes.
class ApiServer::Application : public HttpServer::Application {
public:
    explicit Application(ApiServer& api) : _api(api) {}

    Plan PlanFor(HttpRequest& request) override {
        // Find also writes the category of a wildcard path into routeArgument, which the handlers
        // read later. The stored pointer refers to an element of the route vector; adding a route
        // afterwards could move the elements and leave it dangling.
        const Route* route = _api.Find(request.method, request.path, request.routeArgument);
        request.route = route;
        if (!route) {
            return {};
        }
        // A route is private exactly when its private handler is set. Only large private routes
        // ask for the token check ahead of the body; the other private routes are checked in
        // Handle.
        bool isPrivate = static_cast<bool>(route->privateHandler);
        // Every GET route only reads, so it is answered on the connection's own thread; a fetch of documents not in
        // memory asks to be built on the worker pool instead.
        return {true, route->large ? _api._config.maxBodyBytes : _api._config.maxSmallBodyBytes,
                isPrivate && route->large, route->method == "GET"};
    }

    // An empty optional lets the request go on; a string is the refusal's answer body. The check
    // is guarded because looking up the token may throw.
    std::optional<std::string> Admit(HttpRequest& request) override {
        ApiResult refusal = _api.Guarded([&] { return _api.Authorize(request, request.accountId); });
        if (!refusal.Ok()) {
            return _api.Answer(request, refusal);
        }
        // Tells Handle that accountId is already filled in, so the token isn't looked up a second
        // time.
        request.admitted = true;
        return std::nullopt;
    }

    HttpAnswer Handle(HttpRequest& request) override { return _api.Handle(request); }

    // Refusals met before a handler runs still get the usual JSON body and log line. Any reason
    // not named here falls through to "malformed request".
    std::string Refuse(const HttpRequest& request, Refusal refusal) override {
        if (refusal == Refusal::Busy) {
            return _api.Answer(request,
                               ApiResult::Failure(ServerResult::SERVER_BUSY, "the server is busy; try again later"));
        }
        const char* message = refusal == Refusal::TooLarge      ? "the body is too large"
                              : refusal == Refusal::UnknownPath ? "unknown path"
                              : refusal == Refusal::BadFraming  ? "unsupported transfer coding"
                                                                : "malformed request";
        return _api.Answer(request, ApiResult::Failure(ServerResult::PARAMETER_MISSING, message));
    }

private:
    ApiServer& _api;
};

// The database and configuration are held by reference and must outlive this object. The HTTP
// server takes *_application, so _application has to stay declared before _http; Application
// itself only stores a reference, so it can be built before the routes exist.
ApiServer::ApiServer(Database& db, const ServerConfig& config)
    : _db(db), _config(config), _accounts(db, config), _storage(db, config), _friends(db, config), _mail(db, config),
      _application(std::make_unique<Application>(*this)),
      _http(std::make_unique<HttpServer>(*_application, LimitsOf(config))) {
    Routes();
}

ApiServer::~ApiServer() {
    Stop();
    // The server goes first because it calls into the application, routes and services. The
    // explicit reset keeps that order even if the members are rearranged in the header.
    _http.reset();
}

int ApiServer::Bind() {
    std::string error;
    _port = _http->Bind(_config.bindAddress, _config.port, error);
    if (_port < 0) {
        std::fprintf(stderr, "petaltown-server: %s\n", error.c_str());
    }
    return _port;
}

bool ApiServer::Listen() {
    // _port starts at -1 and stays negative when binding fails, so this covers both a missing and
    // a failed Bind.
    if (_port < 0) {
        return false;
    }
    _http->Run();
    return true;
}

int ApiServer::ConnectionCap() const {
    return _http->ConnectionCap();
}

std::size_t ApiServer::AnswerBytesHeld() const {
    return _http->Answers().Held();
}

std::size_t ApiServer::IdleConnections() const {
    return _http->IdleConnections();
}

// The destructor calls this as well, so it also runs after an explicit stop and when Listen was
// never called.
void ApiServer::Stop() {
    _http->Stop();
}

std::string ApiServer::Answer(const HttpRequest& request, const ApiResult& result) {
    // Joins the pieces into one string, which copies the data; it serves the short refusals, while
    // Handle passes the pieces on unjoined.
    return AnswerInPieces(request, result).Text();
}

HttpAnswer ApiServer::AnswerInPieces(const HttpRequest& request, const ApiResult& result) {
    // Method and path come from the client, hence Printable. The number logged is the result code,
    // not an HTTP status.
    if (_config.logRequests) {
        // The path alone: queries carry nicknames and bodies carry credentials.
        std::fprintf(stderr, "%s %s -> %d\n", Printable(request.method).c_str(), Printable(request.path).c_str(),
                     static_cast<int>(result.code));
    }
    return result.ToAnswer();
}

// The exception's text goes to the standard error only; the client gets a fixed message with the
// database-error code, whatever was thrown.
ApiResult ApiServer::Guarded(const std::function<ApiResult()>& work) {
    try {
        return work();
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "request failed: %s\n", Printable(exception.what()).c_str());
    } catch (...) {
        std::fprintf(stderr, "request failed\n");
    }
    return ApiResult::Failure(ServerResult::INTERNAL_DB_ERROR, "internal error");
}

// The result is a view into the request's header, so it must not outlive the request. The scheme
// is matched exactly, case included: "Bearer abc" gives "abc", "bearer abc" gives nothing, and
// neither does the scheme with no token after it.
std::string_view ApiServer::BearerToken(const HttpRequest& request) {
    static constexpr std::string_view Scheme = "Bearer ";
    std::string_view header = request.authorization;
    if (header.size() <= Scheme.size() || header.substr(0, Scheme.size()) != Scheme) {
        return {};
    }
    return header.substr(Scheme.size());
}

// accountId is written only on success. A session replaced by another sign-in keeps its own code
// so the client can tell it apart; every other failure is reported as an unknown token. Exceptions
// pass through, so callers wrap this in Guarded.
ApiResult ApiServer::Authorize(const HttpRequest& request, std::string& accountId) {
    std::string_view token = BearerToken(request);
    if (token.empty()) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "no access token");
    }
    auto authentication = _accounts.Authenticate(token);
    if (authentication.code == ServerResult::DUPLICATED_SESSION) {
        return ApiResult::Failure(ServerResult::DUPLICATED_SESSION, "the account is signed in elsewhere");
    }
    if (authentication.code != ServerResult::SUCCESS) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "unknown access token");
    }
    accountId = std::move(authentication.accountId);
    return ApiResult::Success();
}

HttpAnswer ApiServer::Handle(HttpRequest& request) {
    // Dereferenced without a null check: a request for which PlanFor found no route must not get
    // here.
    const auto* route = static_cast<const Route*>(request.route);
    auto answer = [&] {
        if (route->publicHandler) {
            return route->publicHandler(request);
        }
        // Requests let in by Admit skip this. For the rest the check runs inside the same Guarded
        // call as the handler, so a throwing lookup is answered like a throwing handler.
        if (!request.admitted) {
            ApiResult refusal = Authorize(request, request.accountId);
            if (!refusal.Ok()) {
                return refusal;
            }
        }
        return route->privateHandler(request, request.accountId);
    };
    // A reading route checks its token and reads in one read transaction.
    ApiResult result = Guarded([&] { return route->method == "GET" ? _db.Read(answer) : answer(); });
    // Nothing is logged or serialised for a deferred request. The later call starts Handle afresh,
    // so a GET has its token checked again in the new read transaction.
    if (result.readNeeded) {
        return HttpAnswer::Deferred();
    }
    return AnswerInPieces(request, result);
}

// The first match in registration order wins. `argument` is written only when a wildcard route
// matches, and is left as it was otherwise.
const ApiServer::Route* ApiServer::Find(const std::string& method, const std::string& path,
                                        std::string& argument) const {
    std::string_view root = ApiRoot;
    if (path.compare(0, root.size(), root) != 0) {
        return nullptr;
    }
    // The root is compared as a plain prefix. "/api/v1x" passes that test too, but its rest "x"
    // matches no route, since route paths begin with a slash.
    std::string_view rest = std::string_view(path).substr(root.size());
    for (const auto& route : _routes) {
        if (route.method != method) {
            continue;
        }
        // Only the first "*" is a wildcard; a second one in the same route would be compared
        // literally.
        std::size_t star = route.path.find('*');
        if (star == std::string::npos) {
            if (rest == route.path) {
                return &route;
            }
            continue;
        }
        // A category: letters between the route's two fixed parts.
        std::string_view before = std::string_view(route.path).substr(0, star);
        std::string_view after = std::string_view(route.path).substr(star + 1);
        // The size test demands at least one character for the category and keeps the subtractions
        // below from wrapping. For "/game/data/Town/info" the rest has 20 characters against 11 +
        // 5 fixed ones, leaving "Town"; "/game/data//info" has exactly 16 and is passed over.
        if (rest.size() <= before.size() + after.size() || rest.substr(0, before.size()) != before ||
            rest.substr(rest.size() - after.size()) != after) {
            continue;
        }
        std::string_view middle = rest.substr(before.size(), rest.size() - before.size() - after.size());
        // A slash isn't a letter, so the wildcard can't span path segments: "/game/data/a/b/info"
        // leaves "a/b" and is passed over. Digits and underscores fail as well.
        bool letters = std::all_of(middle.begin(), middle.end(),
                                   [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
        if (letters) {
            argument = std::string(middle);
            return &route;
        }
    }
    return nullptr;
}

// Each of these four helpers sets exactly one of the two handlers. PlanFor and Handle tell public
// routes from private ones by that alone, so a route with neither would fail when called.
void ApiServer::Get(const std::string& path, PublicHandler handler) {
    _routes.push_back({"GET", path, false, std::move(handler), {}});
}

void ApiServer::Post(const std::string& path, PublicHandler handler) {
    _routes.push_back({"POST", path, false, std::move(handler), {}});
}

void ApiServer::GetPrivate(const std::string& path, PrivateHandler handler) {
    _routes.push_back({"GET", path, false, {}, std::move(handler)});
}

// `large` selects the bigger body limit and has the token checked before the body arrives.
void ApiServer::PostPrivate(const std::string& path, PrivateHandler handler, bool large) {
    _routes.push_back({"POST", path, large, {}, std::move(handler)});
}

// Runs once, from the constructor. The handlers capture `this` and are held by the object itself,
// which can't be copied, so the pointer stays valid for as long as they do.
void ApiServer::Routes() {
    using Request = HttpRequest;
    using Json = JsonInput::Json;

    Post("/auth/login",
         [this](const Request& r) { return WithBody(r, [&](const Json& b) { return _accounts.Login(b, r.peer); }); });
    Post("/auth/signup",
         [this](const Request& r) { return WithBody(r, [&](const Json& b) { return _accounts.SignUp(b); }); });
    Get("/auth/check", [this](const Request& r) {
        auto nickname = Param(r, "nickname");
        return nickname ? _accounts.CheckNickname(*nickname) : ApiResult::Missing();
    });
    Get("/game/data/info/init", [this](const Request&) { return _accounts.InitialInfo(); });

    PostPrivate("/auth/change_nick", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _accounts.ChangeNickname(id, b); });
    });
    PostPrivate("/auth/withdraw", [this](const Request&, const std::string& id) { return _accounts.Withdraw(id); });
    GetPrivate("/auth/timestamp", [this](const Request&, const std::string&) { return _accounts.Timestamp(); });
    PostPrivate("/game/data/preference", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _accounts.UpdatePreference(id, b); });
    });
    PostPrivate("/game/flow/collect", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _accounts.Collect(id, b); });
    });
    PostPrivate("/game/flow/consume", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _accounts.Consume(id, b); });
    });

    GetPrivate("/game/data/multiple/fetch", [this](const Request& r, const std::string& id) {
        auto categories = Param(r, "categories");
        auto friendId = Param(r, "uuid");
        // Leaving out "uuid" is allowed and is passed on as nullopt, but an empty "uuid" counts as
        // malformed.
        if (!categories || (friendId && friendId->empty())) {
            return ApiResult::Missing();
        }
        // onLoop tells the storage service whether this is the network loop. It can then answer
        // ReadNeeded, which Handle turns into a deferred answer.
        return _storage.FetchMultiple(id, *categories, friendId, r.onLoop);
    });
    PostPrivate(
        "/game/data/multiple/update",
        [this](const Request& r, const std::string& id) {
            return WithBody(r, [&](const Json& b) { return _storage.UpdateMultiple(id, BearerToken(r), b); });
        },
        true);
    GetPrivate("/game/data/*/info", [this](const Request& r, const std::string& id) {
        return _storage.FetchOne(id, r.routeArgument, r.onLoop);
    });
    PostPrivate(
        "/game/data/*/info",
        [this](const Request& r, const std::string& id) {
            // The body goes on as raw text without WithBody, so bad JSON isn't refused here. The
            // revision comes from the query, and its absence reaches the service as nullopt.
            return _storage.UpdateOne(id, BearerToken(r), r.routeArgument, r.body, Param(r, "revision"));
        },
        true);
    PostPrivate("/game/billing/coupon/consume", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _storage.UseCoupon(id, b); });
    });

    // "status" is optional and its absence is left to the service, unlike the nickname of the
    // search below, which is required.
    GetPrivate("/game/friend/list",
               [this](const Request& r, const std::string& id) { return _friends.List(id, Param(r, "status")); });
    GetPrivate("/game/friend/search", [this](const Request& r, const std::string& id) {
        auto nickname = Param(r, "nickname");
        return nickname ? _friends.Search(id, *nickname) : ApiResult::Missing();
    });
    GetPrivate("/game/friend/recommend/list",
               [this](const Request&, const std::string& id) { return _friends.Recommend(id); });
    PostPrivate("/game/friend/request/send", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _friends.SendRequest(id, b); });
    });
    PostPrivate("/game/friend/request/response", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _friends.Respond(id, b); });
    });
    PostPrivate("/game/friend/unfriend", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _friends.Unfriend(id, b); });
    });

    GetPrivate("/game/mailbox/list", [this](const Request&, const std::string& id) { return _mail.List(id); });
    PostPrivate("/game/mailbox/read", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _mail.Read(id, b); });
    });
    PostPrivate("/game/mailbox/delete", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _mail.Delete(id, b); });
    });
    // Like the other mailbox posts this isn't marked large, so the small body limit applies and
    // the token is checked in Handle.
    PostPrivate("/game/mailbox/send", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _mail.Send(id, b); });
    });
}

} // namespace PetalServer
