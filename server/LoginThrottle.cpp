#include "server/LoginThrottle.h"

#include <algorithm>

namespace PetalServer {

namespace {

// Failures older than this are forgotten.
constexpr std::int64_t ForgetAfterMs = 15LL * 60 * 1000;
// Past this many remembered keys the forgotten ones are dropped, so sprayed names cannot grow memory without bound.
constexpr std::size_t MaxRecords = 100000;

} // namespace

LoginThrottle::LoginThrottle(const ServerConfig& config) : _config(config) {}

std::int64_t LoginThrottle::WaitMs(const std::string& account, const std::string& peer, std::int64_t nowMs) {
    std::lock_guard lock(_mutex);
    std::int64_t until = 0;
    if (auto found = _accounts.find(account); found != _accounts.end()) {
        until = std::max(until, found->second.blockedUntilMs);
    }
    if (auto found = _peers.find(peer); found != _peers.end()) {
        until = std::max(until, found->second.blockedUntilMs);
    }
    return std::max<std::int64_t>(0, until - nowMs);
}

void LoginThrottle::Count(std::map<std::string, Record>& records, const std::string& key, int freeFailures,
                          std::int64_t nowMs) {
    if (records.size() >= MaxRecords) {
        Prune(records, nowMs);
    }
    Record& record = records[key];
    if (nowMs - record.lastFailureMs > ForgetAfterMs) {
        record.failures = 0;
    }
    ++record.failures;
    record.lastFailureMs = nowMs;
    int over = record.failures - freeFailures;
    if (over > 0) {
        std::int64_t wait = _config.loginBackoffMs;
        for (int i = 1; i < over && wait < _config.loginMaxBackoffMs; ++i) {
            wait *= 2;
        }
        record.blockedUntilMs = nowMs + std::min<std::int64_t>(wait, _config.loginMaxBackoffMs);
    }
}

void LoginThrottle::Prune(std::map<std::string, Record>& records, std::int64_t nowMs) {
    for (auto it = records.begin(); it != records.end();) {
        bool forgotten = nowMs - it->second.lastFailureMs > ForgetAfterMs && it->second.blockedUntilMs <= nowMs;
        it = forgotten ? records.erase(it) : std::next(it);
    }
    if (records.size() >= MaxRecords) {
        records.clear();
    }
}

void LoginThrottle::Failed(const std::string& account, const std::string& peer, std::int64_t nowMs) {
    std::lock_guard lock(_mutex);
    Count(_accounts, account, _config.loginFreeFailures, nowMs);
    Count(_peers, peer, _config.loginPeerFreeFailures, nowMs);
}

void LoginThrottle::Succeeded(const std::string& account) {
    std::lock_guard lock(_mutex);
    _accounts.erase(account);
}

} // namespace PetalServer
