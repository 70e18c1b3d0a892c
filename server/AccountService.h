#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/ApiResult.h"
#include "server/CommitCache.h"
#include "server/Database.h"
#include "server/LoginThrottle.h"
#include "server/NicknameRules.h"
#include "server/ServerConfig.h"

namespace PetalServer {

// Accounts and sessions: sign-up, login, the bearer tokens (one live token per account; an older one is told that
// the account was signed in elsewhere; a live one, once checked, is found again in memory until a login ends it),
// nicknames, the language preference, the currency and experience reports, the server time and the start-up
// information.
class AccountService {
public:
    using Json = nlohmann::ordered_json;

    // What other players see of an account.
    struct Profile {
        std::string id;
        std::string nickname;
        std::int64_t exp = 0;
        std::int32_t iconCode = 0;
        std::int32_t iconId = 0;
    };

    // The outcome of checking a bearer token: SUCCESS with the account, UNAUTHORIZED_ACCESS or DUPLICATED_SESSION.
    struct Authentication {
        ServerResult code = ServerResult::UNAUTHORIZED_ACCESS;
        std::string accountId;
        // The device the session logged in from.
        std::string deviceId;
    };

    AccountService(Database& db, const ServerConfig& config);

    ApiResult SignUp(const Json& body);
    // `peer` is the caller's address: failed logins back off per account and per address.
    ApiResult Login(const Json& body, const std::string& peer);
    // A session unused for `sessionIdleMs` has ended and answers DUPLICATED_SESSION, like a replaced one.
    Authentication Authenticate(std::string_view token);
    // Inside a write: the token checked again where the write commits, with the session's device.
    static Authentication SessionInWrite(Database& db, const ServerConfig& config, std::string_view token);
    // Ends every session of the account: each of its tokens is unknown from then on.
    ApiResult Withdraw(const std::string& accountId);

    ApiResult CheckNickname(std::string_view nickname);
    ApiResult ChangeNickname(const std::string& accountId, const Json& body);
    ApiResult UpdatePreference(const std::string& accountId, const Json& body);
    ApiResult Collect(const std::string& accountId, const Json& body);
    ApiResult Consume(const std::string& accountId, const Json& body);
    ApiResult Timestamp() const;
    ApiResult InitialInfo() const;

    // The amount the reports have brought a currency to (0 when never reported); experience is currency type 0.
    std::int64_t ReportedAmount(const std::string& accountId, std::int64_t currencyType);

    // Inside a transaction: the account's public profile, or none when there is no such account.
    static std::optional<Profile> FindProfile(Database& db, std::string_view accountId);
    static std::optional<Profile> FindProfileByNickname(Database& db, std::string_view nickname);
    // Inside a transaction: takes the experience and the icon of a stored User document over into the account, so
    // that friends and searches show what the player's own game shows. Fields missing or of the wrong type are left.
    // The operator's icon is never taken over.
    static void ApplyUserDocument(Database& db, const ServerConfig& config, std::string_view accountId,
                                  const Json& document);

    static Json ProfileJson(const Profile& profile, bool expAsDouble);

private:
    struct LiveSession {
        std::string accountId;
        std::string deviceId;
        std::int64_t usedAtMs = 0;
    };

    void InsertSession(const std::string& token, const std::string& accountId, const std::string& deviceId,
                       std::int64_t now);
    std::int64_t TouchEveryMs() const;
    ApiResult AddToAmount(const std::string& accountId, std::int64_t currencyType, std::int64_t delta);
    bool NicknameTakenByOther(std::string_view nickname, std::string_view accountId);
    // One of the game's currency codes (experience, code 0, is not a currency).
    bool IsCurrency(std::int64_t currencyType) const;

    Database& _db;
    const ServerConfig& _config;
    NicknameRules _nicknameRules;
    LoginThrottle _throttle;
    // The live sessions already checked, by the token's digest. A login or a withdrawal ends a live session.
    CommitCache<LiveSession> _liveSessions;
    // For the derivation of a login whose id is unknown.
    std::string _unknownSalt;
};

} // namespace PetalServer
