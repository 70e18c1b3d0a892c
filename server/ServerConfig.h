#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/MailItem.h"

namespace PetalServer {

// Everything the server is told at start: where it listens and stores, the content it reads (banned words, the
// visiting gift), its own settings, and the clock it trusts. Tests replace the clock to move time on.
class ServerConfig {
public:
    std::string bindAddress = "127.0.0.1";
    int port = -1;
    std::string dbPath;
    std::string contentDir;
    std::string settingsPath;

    // The start-up information handed to every client before login.
    nlohmann::ordered_json initialInfo = {{"coupon",
                                           {{"playstore", nlohmann::ordered_json::array()},
                                            {"onestore", nlohmann::ordered_json::array()},
                                            {"appstore", nlohmann::ordered_json::array()}}}};
    // The items of the one mail a player may send: the visiting gift.
    std::vector<MailItem> visitingGift = {{101, 1, 100}};
    std::vector<std::string> bannedWords;
    // The currency codes of the game's currency table; experience reports as code 0 besides these.
    std::vector<std::int64_t> currencyCodes = {1, 2, 3, 101};
    // The item codes and row ids the game's tables know ("code" and "id" of every table row), for the operator's mail.
    std::set<std::pair<std::int32_t, std::int32_t>> knownItems;
    // Nickname length in UTF-16 units, both ends allowed.
    int nicknameMinLength = 2;
    int nicknameMaxLength = 8;
    int maxFriends = 50;
    int recommendCount = 10;
    std::int64_t mailLifetimeMs = 7LL * 24 * 60 * 60 * 1000;
    // The body of a document upload; every other route takes a small body.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    std::size_t maxSmallBodyBytes = 32 * 1024;
    // The request header: its whole size and its count of lines.
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxHeaderFields = 64;
    // Deadlines: the whole header from its first byte (or from the connection's start), the whole body, and the wait
    // of a kept connection for its next request.
    int headerTimeoutMs = 10000;
    int bodyTimeoutMs = 60000;
    int idleTimeoutMs = 60000;
    int maxConnectionsPerPeer = 256;
    // Connections open at once; 0: as many as the open-file limit allows, less `descriptorReserve` for the rest.
    int maxConnections = 0;
    int descriptorReserve = 64;
    // What all answers being sent may hold in memory together, and the slowest a client may take its answer.
    std::size_t maxAnswerBytes = 256 * 1024 * 1024;
    std::size_t minSendBytesPerSecond = 16 * 1024;
    // 0: one per core the process may run on.
    int networkThreads = 0;
    int workerThreads = 32;
    // Failed logins: after `loginFreeFailures` failures of one account (or `loginPeerFreeFailures` of one peer
    // address) each further attempt waits `loginBackoffMs`, doubled per failure up to `loginMaxBackoffMs`.
    int loginFreeFailures = 5;
    int loginPeerFreeFailures = 20;
    int loginBackoffMs = 1000;
    int loginMaxBackoffMs = 5 * 60 * 1000;
    // Superseded session tokens kept per account (their device hears that it was signed in elsewhere).
    int keptSupersededSessions = 4;
    // A session unused for this long ends: its token answers DUPLICATED_SESSION and the player logs in again.
    std::int64_t sessionIdleMs = 30LL * 24 * 60 * 60 * 1000;
    // The stored documents of one account together, across every category.
    std::size_t maxAccountDocumentBytes = 16 * 1024 * 1024;
    std::size_t maxMessageBytes = 1000;
    int credentialIterations = 100000;
    bool logRequests = true;

    // Who operator mail comes from.
    std::string operatorSenderId = "petaltown";
    std::string operatorSenderNickname = "PetalTown";
    // An icon that names no table row, so that no player can hold it; the server never takes it into an account.
    std::int32_t operatorSenderIconCode = 601;
    std::int32_t operatorSenderIconId = 600000;
    // The icon of an account whose player has not stored a profile yet.
    std::int32_t defaultIconCode = 601;
    std::int32_t defaultIconId = 601001;

    // Unix milliseconds, UTC.
    std::function<std::int64_t()> clock = SystemClock;

    std::int64_t NowMs() const { return clock(); }

    static std::int64_t SystemClock();

    // Reads the banned words (tables/BannedWordTable.json), the currency codes (tables/CurrencyTable.json), the items
    // every table knows and the visiting gift (settings/PlaySettings.json) of the content folder. False with `error`
    // set when a file is missing or malformed.
    bool LoadContent(const std::string& dir, std::string& error);

    // Reads the server's own settings file: any of "initialInfo", "visitingGifts", "nicknameMinLength",
    // "nicknameMaxLength", "maxFriends", "credentialIterations", "operatorSender", and the limits above by their
    // field names ("maxBodyBytes", "headerTimeoutMs", "maxConnectionsPerPeer", "loginBackoffMs", ...).
    bool LoadSettings(const std::string& path, std::string& error);

    // The content folder the build was made from, or empty when unknown.
    static std::string DefaultContentDir();
};

} // namespace PetalServer
