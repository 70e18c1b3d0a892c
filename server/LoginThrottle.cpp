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

std::string LoginThrottle::PairKey(const std::string& account, const std::string& peer) {
    // An address holds no NUL, so the pair cannot be confused with another.
    std::string key = peer;
    key += '\0';
    key += account;
    return key;
}

std::int64_t LoginThrottle::WaitMs(const std::string& account, const std::string& peer, std::int64_t nowMs) {
    std::lock_guard lock(_mutex);
    auto found = _pairs.find(PairKey(account, peer));
    if (found == _pairs.end()) {
        return 0;
    }
    return std::max<std::int64_t>(0, found->second.blockedUntilMs - nowMs);
}

LoginThrottle::Record& LoginThrottle::Count(std::map<std::string, Record>& records, const std::string& key,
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
    return record;
}

std::int64_t LoginThrottle::Backoff(int over) const {
    std::int64_t wait = _config.loginBackoffMs;
    for (int i = 1; i < over && wait < _config.loginMaxBackoffMs; ++i) {
        wait *= 2;
    }
    return std::min<std::int64_t>(wait, _config.loginMaxBackoffMs);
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
    const int peerOver = Count(_peers, peer, nowMs).failures - _config.loginPeerFreeFailures;
    Record& pair = Count(_pairs, PairKey(account, peer), nowMs);
    // Past the address's bound an account has no free failures left from it.
    const int over = std::max(pair.failures - _config.loginFreeFailures, peerOver > 0 ? pair.failures : 0);
    if (over > 0) {
        pair.blockedUntilMs = nowMs + Backoff(over);
    }
}

void LoginThrottle::Succeeded(const std::string& account, const std::string& peer) {
    std::lock_guard lock(_mutex);
    _pairs.erase(PairKey(account, peer));
}

} // namespace PetalServer
