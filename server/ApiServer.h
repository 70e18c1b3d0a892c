#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "server/AccountService.h"
#include "server/ApiResult.h"
#include "server/Database.h"
#include "server/FriendService.h"
#include "server/MailService.h"
#include "server/ServerConfig.h"
#include "server/StorageService.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace PetalServer {

// The HTTP face of the server: every path the game's client sends under "/api/v1", each answered with HTTP 200 and
// {"code","message"[,"data"]}. Every request but login, sign-up, the nickname check and the start-up information
// needs a live bearer token. Handlers never let an exception out: it answers the database-error code.
class ApiServer {
public:
    static constexpr const char* ApiRoot = "/api/v1";

    ApiServer(Database& db, const ServerConfig& config);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the configured address and port (0: any free port); the port bound, or -1 when binding failed.
    int Bind();
    // Serves until `Stop`; false when it could not serve at all.
    bool Listen();
    // Ends `Listen` from any thread; waits (bounded) for a `Listen` that is just starting.
    void Stop();
    int Port() const { return _port; }

    AccountService& Accounts() { return _accounts; }
    StorageService& Storage() { return _storage; }
    FriendService& Friends() { return _friends; }
    MailService& Mail() { return _mail; }

private:
    using PublicHandler = std::function<ApiResult(const httplib::Request&)>;
    using PrivateHandler = std::function<ApiResult(const httplib::Request&, const std::string& accountId)>;

    void Routes();
    void Get(const std::string& path, PublicHandler handler);
    void Post(const std::string& path, PublicHandler handler);
    void GetPrivate(const std::string& path, PrivateHandler handler);
    void PostPrivate(const std::string& path, PrivateHandler handler);
    ApiResult Guarded(const httplib::Request& request, const std::function<ApiResult()>& work);
    ApiResult Authorized(const httplib::Request& request, const PrivateHandler& handler);
    void Answer(const httplib::Request& request, httplib::Response& response, const ApiResult& result);

    Database& _db;
    const ServerConfig& _config;
    AccountService _accounts;
    StorageService _storage;
    FriendService _friends;
    MailService _mail;
    std::unique_ptr<httplib::Server> _server;
    int _port = -1;
    std::mutex _stateMutex;
    bool _stopRequested = false;
    bool _listening = false;
};

} // namespace PetalServer
