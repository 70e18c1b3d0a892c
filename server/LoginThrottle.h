#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "server/ServerConfig.h"

namespace PetalServer {

// Failed logins, counted per account and peer address together. Past a few free failures every further attempt on
// that account from that address must wait a back-off that doubles with each failure, up to a ceiling; a quiet spell
// forgets the failures. So another address's failures never hold up a player's own correct login. An address is
// also bounded across accounts: past its own free failures, each account it fails on from then is held up at once,
// while accounts it has not failed on stay open to the other players behind that address. Attempts made while
// waiting are refused before the credential is hashed, so guessing costs the server nothing.
class LoginThrottle {
public:
    explicit LoginThrottle(const ServerConfig& config);

    // The milliseconds `account` from `peer` must still wait, 0 when it may try now.
    std::int64_t WaitMs(const std::string& account, const std::string& peer, std::int64_t nowMs);
    void Failed(const std::string& account, const std::string& peer, std::int64_t nowMs);
    // A right credential clears the failures of the account from that address (the address's own count stays, so
    // one's own account cannot wash it).
    void Succeeded(const std::string& account, const std::string& peer);

private:
    struct Record {
        int failures = 0;
        std::int64_t lastFailureMs = 0;
        std::int64_t blockedUntilMs = 0;
    };
    // Counts a failure and answers the record; `over` is how many failures past the free ones it has.
    Record& Count(std::map<std::string, Record>& records, const std::string& key, std::int64_t nowMs);
    std::int64_t Backoff(int over) const;
    void Prune(std::map<std::string, Record>& records, std::int64_t nowMs);
    static std::string PairKey(const std::string& account, const std::string& peer);

    const ServerConfig& _config;
    std::mutex _mutex;
    // Keyed by account and address.
    std::map<std::string, Record> _pairs;
    std::map<std::string, Record> _peers;
};

} // namespace PetalServer
