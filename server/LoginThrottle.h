#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "server/ServerConfig.h"

namespace PetalServer {

// Failed logins, counted per account and per peer address. Past a few free failures every further attempt must wait
// a back-off that doubles with each failure, up to a ceiling; a quiet spell forgets the failures. Attempts made while
// waiting are refused before the credential is hashed, so guessing costs the server nothing.
class LoginThrottle {
public:
    explicit LoginThrottle(const ServerConfig& config);

    // The milliseconds `account` from `peer` must still wait, 0 when it may try now.
    std::int64_t WaitMs(const std::string& account, const std::string& peer, std::int64_t nowMs);
    void Failed(const std::string& account, const std::string& peer, std::int64_t nowMs);
    // A right credential clears the account's failures (its peer's stay, so one's own account cannot wash them).
    void Succeeded(const std::string& account);

private:
    struct Record {
        int failures = 0;
        std::int64_t lastFailureMs = 0;
        std::int64_t blockedUntilMs = 0;
    };
    void Count(std::map<std::string, Record>& records, const std::string& key, int freeFailures, std::int64_t nowMs);
    void Prune(std::map<std::string, Record>& records, std::int64_t nowMs);

    const ServerConfig& _config;
    std::mutex _mutex;
    std::map<std::string, Record> _accounts;
    std::map<std::string, Record> _peers;
};

} // namespace PetalServer
