#include "server/ApiServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "server/JsonInput.h"

namespace PetalServer {

namespace {

constexpr std::size_t WorkerThreads = 96;

ApiResult Missing() {
    return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
}

// Runs `work` with the request's body parsed as a JSON object; anything else is a missing parameter.
ApiResult WithBody(const httplib::Request& request, const std::function<ApiResult(const JsonInput::Json&)>& work) {
    auto body = JsonInput::ParseObject(request.body);
    if (!body) {
        return Missing();
    }
    return work(*body);
}

std::optional<std::string> Param(const httplib::Request& request, const char* key) {
    if (!request.has_param(key)) {
        return std::nullopt;
    }
    return request.get_param_value(key);
}

} // namespace

ApiServer::ApiServer(Database& db, const ServerConfig& config)
    : _db(db), _config(config), _accounts(db, config), _storage(db, config), _friends(db, config), _mail(db, config),
      _server(std::make_unique<httplib::Server>()) {
    _server->new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
    _server->set_payload_max_length(_config.maxBodyBytes);
    _server->set_read_timeout(15, 0);
    _server->set_write_timeout(15, 0);
    // Refusals made by the HTTP layer itself (an oversized body, an unknown path, a malformed request) still answer
    // in the game's format.
    _server->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        const char* message = response.status == 413   ? "the body is too large"
                              : response.status == 404 ? "unknown path"
                                                       : "malformed request";
        Answer(request, response, ApiResult::Failure(ServerResult::PARAMETER_MISSING, message));
    });
    _server->set_exception_handler(
        [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
            Answer(request, response, ApiResult::Failure(ServerResult::INTERNAL_DB_ERROR, "internal error"));
        });
    Routes();
}

ApiServer::~ApiServer() {
    Stop();
}

int ApiServer::Bind() {
    if (_config.port == 0) {
        _port = _server->bind_to_any_port(_config.bindAddress);
    } else {
        _port = _server->bind_to_port(_config.bindAddress, _config.port) ? _config.port : -1;
    }
    return _port;
}

bool ApiServer::Listen() {
    {
        std::lock_guard lock(_stateMutex);
        if (_stopRequested) {
            return true;
        }
        _listening = true;
    }
    bool served = _server->listen_after_bind();
    std::lock_guard lock(_stateMutex);
    _listening = false;
    return served;
}

void ApiServer::Stop() {
    bool listening = false;
    {
        std::lock_guard lock(_stateMutex);
        _stopRequested = true;
        listening = _listening;
    }
    // A Listen that has begun but not yet opened its accept loop would miss the stop and serve on.
    for (int i = 0; listening && i < 5000 && !_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard lock(_stateMutex);
        listening = _listening;
    }
    _server->stop();
}

void ApiServer::Answer(const httplib::Request& request, httplib::Response& response, const ApiResult& result) {
    response.status = 200;
    response.set_content(result.ToBody(), "application/json; charset=utf-8");
    if (_config.logRequests) {
        // The path alone: queries carry nicknames and bodies carry credentials.
        std::fprintf(stderr, "%s %s -> %d\n", request.method.c_str(), request.path.c_str(),
                     static_cast<int>(result.code));
    }
}

ApiResult ApiServer::Guarded(const httplib::Request&, const std::function<ApiResult()>& work) {
    try {
        return work();
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "request failed: %s\n", exception.what());
    } catch (...) {
        std::fprintf(stderr, "request failed\n");
    }
    return ApiResult::Failure(ServerResult::INTERNAL_DB_ERROR, "internal error");
}

ApiResult ApiServer::Authorized(const httplib::Request& request, const PrivateHandler& handler) {
    static constexpr std::string_view Scheme = "Bearer ";
    std::string header = request.get_header_value("Authorization");
    if (header.size() <= Scheme.size() || header.compare(0, Scheme.size(), Scheme) != 0) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "no access token");
    }
    auto authentication = _accounts.Authenticate(std::string_view(header).substr(Scheme.size()));
    if (authentication.code == ServerResult::DUPLICATED_SESSION) {
        return ApiResult::Failure(ServerResult::DUPLICATED_SESSION, "the account is signed in elsewhere");
    }
    if (authentication.code != ServerResult::SUCCESS) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "unknown access token");
    }
    return handler(request, authentication.accountId);
}

void ApiServer::Get(const std::string& path, PublicHandler handler) {
    _server->Get(std::string(ApiRoot) + path,
                 [this, handler](const httplib::Request& request, httplib::Response& response) {
                     Answer(request, response, Guarded(request, [&] { return handler(request); }));
                 });
}

void ApiServer::Post(const std::string& path, PublicHandler handler) {
    _server->Post(std::string(ApiRoot) + path,
                  [this, handler](const httplib::Request& request, httplib::Response& response) {
                      Answer(request, response, Guarded(request, [&] { return handler(request); }));
                  });
}

void ApiServer::GetPrivate(const std::string& path, PrivateHandler handler) {
    Get(path, [this, handler](const httplib::Request& request) { return Authorized(request, handler); });
}

void ApiServer::PostPrivate(const std::string& path, PrivateHandler handler) {
    Post(path, [this, handler](const httplib::Request& request) { return Authorized(request, handler); });
}

void ApiServer::Routes() {
    using Request = httplib::Request;
    using Json = JsonInput::Json;

    Post("/auth/login",
         [this](const Request& r) { return WithBody(r, [&](const Json& b) { return _accounts.Login(b); }); });
    Post("/auth/signup",
         [this](const Request& r) { return WithBody(r, [&](const Json& b) { return _accounts.SignUp(b); }); });
    Get("/auth/check", [this](const Request& r) {
        auto nickname = Param(r, "nickname");
        return nickname ? _accounts.CheckNickname(*nickname) : Missing();
    });
    Get("/game/data/info/init", [this](const Request&) { return _accounts.InitialInfo(); });

    PostPrivate("/auth/change_nick", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _accounts.ChangeNickname(id, b); });
    });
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
        if (!categories || (friendId && friendId->empty())) {
            return Missing();
        }
        return _storage.FetchMultiple(id, *categories, friendId);
    });
    PostPrivate("/game/data/multiple/update", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _storage.UpdateMultiple(id, b); });
    });
    GetPrivate(R"(/game/data/([A-Za-z]+)/info)",
               [this](const Request& r, const std::string& id) { return _storage.FetchOne(id, r.matches[1].str()); });
    PostPrivate(R"(/game/data/([A-Za-z]+)/info)", [this](const Request& r, const std::string& id) {
        return _storage.UpdateOne(id, r.matches[1].str(), r.body, Param(r, "revision"));
    });
    PostPrivate("/game/billing/coupon/consume", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _storage.UseCoupon(id, b); });
    });

    GetPrivate("/game/friend/list",
               [this](const Request& r, const std::string& id) { return _friends.List(id, Param(r, "status")); });
    GetPrivate("/game/friend/search", [this](const Request& r, const std::string& id) {
        auto nickname = Param(r, "nickname");
        return nickname ? _friends.Search(id, *nickname) : Missing();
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
    PostPrivate("/game/mailbox/send", [this](const Request& r, const std::string& id) {
        return WithBody(r, [&](const Json& b) { return _mail.Send(id, b); });
    });
}

} // namespace PetalServer
