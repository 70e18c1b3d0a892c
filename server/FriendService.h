#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "server/ApiResult.h"
#include "server/Database.h"
#include "server/ServerConfig.h"

namespace PetalServer {

// Friendships and friend requests: the friend list, the requests waiting for the player's answer, search by
// nickname, recommendations, sending and answering a request, and unfriending. A friendship is mutual and holds
// at most `maxFriends` friends on either side.
class FriendService {
public:
    using Json = nlohmann::ordered_json;

    FriendService(Database& db, const ServerConfig& config);

    // `status` none: the friends; "proposal": the requests received.
    ApiResult List(const std::string& accountId, const std::optional<std::string>& status);
    ApiResult Search(const std::string& accountId, std::string_view nickname);
    ApiResult Recommend(const std::string& accountId);
    ApiResult SendRequest(const std::string& accountId, const Json& body);
    ApiResult Respond(const std::string& accountId, const Json& body);
    ApiResult Unfriend(const std::string& accountId, const Json& body);

    // Inside a transaction.
    static bool AreFriends(Database& db, std::string_view a, std::string_view b);
    static std::int64_t FriendCount(Database& db, std::string_view accountId);
    static bool HasRequest(Database& db, std::string_view from, std::string_view to);

private:
    Database& _db;
    const ServerConfig& _config;
};

} // namespace PetalServer
