#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/AccountService.h"
#include "server/ApiResult.h"
#include "server/Database.h"
#include "server/FriendService.h"
#include "server/HttpRequest.h"
#include "server/MailService.h"
#include "server/ServerConfig.h"
#include "server/StorageService.h"

namespace PetalServer {

class HttpServer;

// The HTTP face of the server: every path the game's client sends under "/api/v1", each answered with HTTP 200 and
// {"code","message"[,"data"]}. Every request but login, sign-up, the nickname check and the start-up information
// needs a live bearer token. Handlers never let an exception out: it answers the database-error code. Every route has
// its own body limit: document uploads take up to `maxBodyBytes`, every other route `maxSmallBodyBytes`; the token
// of an upload is checked before its body is read.
class ApiServer {
public:
    static constexpr const char* ApiRoot = "/api/v1";

    ApiServer(Database& db, const ServerConfig& config);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the configured address and port (0: any free port); the port bound, or -1 when binding failed (the
    // reason is written to the standard error).
    int Bind();
    // Serves until `Stop`; false when it could not serve at all.
    bool Listen();
    // Ends `Listen` from any thread, also one that is just starting.
    void Stop();
    int Port() const { return _port; }
    // The connections served at once (known once bound).
    int ConnectionCap() const;
    // What the large answers being sent hold of their memory budget now.
    std::size_t AnswerBytesHeld() const;
    // The connections waiting for a request now (kept alive, or not yet sent a byte).
    std::size_t IdleConnections() const;

    AccountService& Accounts() { return _accounts; }
    StorageService& Storage() { return _storage; }
    FriendService& Friends() { return _friends; }
    MailService& Mail() { return _mail; }

private:
    class Application;
    using PublicHandler = std::function<ApiResult(const HttpRequest&)>;
    using PrivateHandler = std::function<ApiResult(const HttpRequest&, const std::string& accountId)>;
    struct Route {
        std::string method;
        // The path under the root; a route for any category has "*" where the category goes.
        std::string path;
        bool large = false;
        PublicHandler publicHandler;
        PrivateHandler privateHandler;
    };

    void Routes();
    void Get(const std::string& path, PublicHandler handler);
    void Post(const std::string& path, PublicHandler handler);
    void GetPrivate(const std::string& path, PrivateHandler handler);
    void PostPrivate(const std::string& path, PrivateHandler handler, bool large = false);
    const Route* Find(const std::string& method, const std::string& path, std::string& argument) const;
    ApiResult Guarded(const std::function<ApiResult()>& work);
    ApiResult Authorize(const HttpRequest& request, std::string& accountId);
    // The token of the request's bearer header; empty when there is none.
    static std::string_view BearerToken(const HttpRequest& request);
    std::string Answer(const HttpRequest& request, const ApiResult& result);
    HttpAnswer AnswerInPieces(const HttpRequest& request, const ApiResult& result);
    HttpAnswer Handle(HttpRequest& request);

    Database& _db;
    const ServerConfig& _config;
    AccountService _accounts;
    StorageService _storage;
    FriendService _friends;
    MailService _mail;
    std::vector<Route> _routes;
    std::unique_ptr<Application> _application;
    std::unique_ptr<HttpServer> _http;
    int _port = -1;
};

} // namespace PetalServer
