#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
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
    // Nickname length in UTF-16 units, both ends allowed.
    int nicknameMinLength = 2;
    int nicknameMaxLength = 8;
    int maxFriends = 50;
    int recommendCount = 10;
    std::int64_t mailLifetimeMs = 7LL * 24 * 60 * 60 * 1000;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    std::size_t maxMessageBytes = 1000;
    int credentialIterations = 100000;
    bool logRequests = true;

    // Who operator mail comes from.
    std::string operatorSenderId = "petaltown";
    std::string operatorSenderNickname = "PetalTown";
    std::int32_t operatorSenderIconCode = 601;
    std::int32_t operatorSenderIconId = 601001;
    // The icon of an account whose player has not stored a profile yet.
    std::int32_t defaultIconCode = 601;
    std::int32_t defaultIconId = 601001;

    // Unix milliseconds, UTC.
    std::function<std::int64_t()> clock = SystemClock;

    std::int64_t NowMs() const { return clock(); }

    static std::int64_t SystemClock();

    // Reads the banned words (tables/BannedWordTable.json) and the visiting gift (settings/PlaySettings.json) of the
    // content folder. False with `error` set when a file is missing or malformed.
    bool LoadContent(const std::string& dir, std::string& error);

    // Reads the server's own settings file: any of "initialInfo", "visitingGifts", "nicknameMinLength",
    // "nicknameMaxLength", "maxFriends", "credentialIterations", "operatorSender".
    bool LoadSettings(const std::string& path, std::string& error);

    // The content folder the build was made from, or empty when unknown.
    static std::string DefaultContentDir();
};

} // namespace PetalServer
