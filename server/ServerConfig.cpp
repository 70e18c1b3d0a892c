/*
 * Fills the configuration from JSON files and supplies its default clock and content folder.
 * LoadContent reads the game's content folder, gathers everything in local variables and assigns
 * the fields at the end; LoadSettings reads the server's own file and writes each field as it
 * goes. Both can set the visiting gift, so when both files name one, the call made last decides. A
 * key missing from the settings file leaves its field as it was.
 */
#include "server/ServerConfig.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/JsonInput.h"

namespace PetalServer {

namespace {

// Parsing runs with exceptions turned off, so bad JSON comes back as a discarded value and is
// reported through `error` like an unreadable file. An empty file counts as malformed too.
bool ReadJsonFile(const std::string& path, nlohmann::ordered_json& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    out = nlohmann::ordered_json::parse(buffer.str(), nullptr, false);
    if (out.is_discarded()) {
        error = "malformed JSON in " + path;
        return false;
    }
    return true;
}

// Every object of a table that carries an integer "code" and "id": the table rows and the items they name.
void CollectItems(const nlohmann::ordered_json& value, std::set<std::pair<std::int32_t, std::int32_t>>& items) {
    if (value.is_object()) {
        auto code = value.find("code");
        auto id = value.find("id");
        if (code != value.end() && id != value.end() && code->is_number_integer() && id->is_number_integer()) {
            // Read as 64 bits so that the range is checked before narrowing: a code of 4294967397
            // would otherwise turn into 101. The code must be above 0, while the id may be 0 or
            // negative.
            auto codeValue = code->get<std::int64_t>();
            auto idValue = id->get<std::int64_t>();
            if (codeValue > 0 && codeValue <= INT32_MAX && idValue >= INT32_MIN && idValue <= INT32_MAX) {
                items.emplace(static_cast<std::int32_t>(codeValue), static_cast<std::int32_t>(idValue));
            }
        }
    }
    // Goes on into the values of an object that was itself taken, because a row can name further
    // items inside. A row with code 101 and id 1 that holds an object with code 2 and id 5 yields
    // both pairs; the set absorbs repeats.
    if (value.is_structured()) {
        for (const auto& element : value) {
            CollectItems(element, items);
        }
    }
}

} // namespace

std::int64_t ServerConfig::SystemClock() {
    using namespace std::chrono;
    // Counted from the Unix epoch, which the comparison with --created-at relies on; a steady
    // clock has no such fixed start.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ServerConfig::DefaultContentDir() {
    // A variable that is set but empty counts as not set, so the folder known from the build still
    // applies.
    if (const char* fromEnvironment = std::getenv("PETALTOWN_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
#ifdef PETALTOWN_SERVER_CONTENT_DIR
    return PETALTOWN_SERVER_CONTENT_DIR;
#else
    return {};
#endif
}

// Any failure returns before the assignments at the end, so the earlier content stays whole and is
// not mixed with half of the new one.
bool ServerConfig::LoadContent(const std::string& dir, std::string& error) {
    nlohmann::ordered_json words;
    if (!ReadJsonFile(dir + "/tables/BannedWordTable.json", words, error)) {
        return false;
    }
    // The word file is an array of {"word": text}; a wrapped {"list": [...]} form reads the same.
    const nlohmann::ordered_json* list = &words;
    if (words.is_object() && words.contains("list")) {
        // Points into `words`, which must live until the loop below is done; both forms then pass
        // through the same checks.
        list = &words["list"];
    }
    if (!list->is_array()) {
        error = "the banned-word file holds no word list";
        return false;
    }
    std::vector<std::string> loaded;
    for (const auto& unit : *list) {
        // One bad entry refuses the whole file, so a word cannot drop out of the ban list
        // unnoticed.
        if (!unit.is_object() || !unit.contains("word") || !unit["word"].is_string()) {
            error = "a banned-word entry without a word";
            return false;
        }
        loaded.push_back(unit["word"].get<std::string>());
    }

    nlohmann::ordered_json play;
    if (!ReadJsonFile(dir + "/settings/PlaySettings.json", play, error)) {
        return false;
    }
    // Starts from the present gift, so play settings without "visitingGifts" leave it unchanged,
    // while a malformed entry is an error and does not fall back to it.
    std::vector<MailItem> gift = visitingGift;
    if (play.is_object() && play.contains("visitingGifts")) {
        auto items = JsonInput::Items(play["visitingGifts"]);
        if (!items) {
            error = "the play settings' visiting gifts are malformed";
            return false;
        }
        gift = *items;
    }
    nlohmann::ordered_json currencies;
    if (!ReadJsonFile(dir + "/tables/CurrencyTable.json", currencies, error)) {
        return false;
    }
    std::vector<std::int64_t> codes;
    // Unlike the banned words, a row without a whole-number code is passed over here; the load
    // fails only when no code at all was found.
    if (currencies.is_object() && currencies.contains("list") && currencies["list"].is_array()) {
        for (const auto& row : currencies["list"]) {
            if (row.is_object() && row.contains("currencyCode") && row["currencyCode"].is_number_integer()) {
                codes.push_back(row["currencyCode"].get<std::int64_t>());
            }
        }
    }
    if (codes.empty()) {
        error = "the currency table holds no currency codes";
        return false;
    }
    std::set<std::pair<std::int32_t, std::int32_t>> items;
    std::error_code listing;
    // Looks at the .json files directly in the folder, without its subfolders. The banned-word and
    // currency tables are read a second time here, now for the items in them, and a malformed
    // table fails the load even if it names no item.
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/tables", listing)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        nlohmann::ordered_json table;
        if (!ReadJsonFile(entry.path().string(), table, error)) {
            return false;
        }
        CollectItems(table, items);
    }
    // Nothing below can fail, so the new content takes effect as one.
    bannedWords = std::move(loaded);
    visitingGift = std::move(gift);
    currencyCodes = std::move(codes);
    knownItems = std::move(items);
    contentDir = dir;
    return true;
}

bool ServerConfig::LoadSettings(const std::string& path, std::string& error) {
    nlohmann::ordered_json settings;
    if (!ReadJsonFile(path, settings, error)) {
        return false;
    }
    if (!settings.is_object()) {
        error = "the settings file is not a JSON object";
        return false;
    }
    // The readers return true for a missing key and leave the target alone, so false always means
    // a bad value with `error` naming its key. The upper limit of 1000000000 fits an int, which
    // keeps the cast exact.
    auto readInt = [&](const char* key, int& target, int minimum) {
        if (!settings.contains(key)) {
            return true;
        }
        auto value = JsonInput::Int64(settings, key);
        if (!value || *value < minimum || *value > 1000000000) {
            error = std::string("bad value for ") + key;
            return false;
        }
        target = static_cast<int>(*value);
        return true;
    };
    if (settings.contains("initialInfo")) {
        // Taken over whole, without a check of its shape; it replaces the default object and is
        // not merged with it.
        initialInfo = settings["initialInfo"];
    }
    if (settings.contains("visitingGifts")) {
        auto items = JsonInput::Items(settings["visitingGifts"]);
        if (!items) {
            error = "bad value for visitingGifts";
            return false;
        }
        visitingGift = *items;
    }
    auto readSize = [&](const char* key, std::size_t& target, int minimum) {
        // readInt works on an int, so the current size passes through one and is written back even
        // when the key is missing. The default maxBodyBytes of 8388608 returns unchanged; a size
        // above 1000000000 would come back as that limit.
        int value = static_cast<int>(std::min<std::size_t>(target, 1000000000));
        if (!readInt(key, value, minimum)) {
            return false;
        }
        target = static_cast<std::size_t>(value);
        return true;
    };
    // Has no upper limit, because the session time needs more than readInt allows: its default of
    // 30 days is 2592000000 ms.
    auto readInt64 = [&](const char* key, std::int64_t& target, std::int64_t minimum) {
        if (!settings.contains(key)) {
            return true;
        }
        auto value = JsonInput::Int64(settings, key);
        if (!value || *value < minimum) {
            error = std::string("bad value for ") + key;
            return false;
        }
        target = *value;
        return true;
    };
    // The chain stops at the first bad value, so `error` names that one. The last argument is the
    // smallest value accepted; it is 0 where zero has a meaning of its own, as for networkThreads
    // (one per core) and maxConnections (as many as the open-file limit allows).
    if (!readInt64("sessionIdleMs", sessionIdleMs, 1000) ||
        !readSize("maxAccountDocumentBytes", maxAccountDocumentBytes, 64 * 1024) ||
        !readInt("nicknameMinLength", nicknameMinLength, 1) || !readInt("nicknameMaxLength", nicknameMaxLength, 1) ||
        !readInt("maxFriends", maxFriends, 0) || !readInt("credentialIterations", credentialIterations, 1) ||
        !readSize("maxBodyBytes", maxBodyBytes, 1024) || !readSize("maxSmallBodyBytes", maxSmallBodyBytes, 1024) ||
        !readSize("maxHeaderBytes", maxHeaderBytes, 1024) || !readSize("maxHeaderFields", maxHeaderFields, 8) ||
        !readInt("headerTimeoutMs", headerTimeoutMs, 1) || !readInt("bodyTimeoutMs", bodyTimeoutMs, 1) ||
        !readInt("idleTimeoutMs", idleTimeoutMs, 1) || !readInt("maxConnectionsPerPeer", maxConnectionsPerPeer, 1) ||
        !readInt("networkThreads", networkThreads, 0) || !readInt("workerThreads", workerThreads, 1) ||
        !readInt("loginFreeFailures", loginFreeFailures, 0) ||
        !readInt("loginPeerFreeFailures", loginPeerFreeFailures, 0) || !readInt("loginBackoffMs", loginBackoffMs, 1) ||
        !readInt("loginMaxBackoffMs", loginMaxBackoffMs, 1) ||
        !readInt("keptSupersededSessions", keptSupersededSessions, 0) ||
        !readInt("maxConnections", maxConnections, 0) || !readInt("descriptorReserve", descriptorReserve, 0) ||
        !readSize("maxAnswerBytes", maxAnswerBytes, 1024 * 1024) ||
        !readSize("minSendBytesPerSecond", minSendBytesPerSecond, 1)) {
        return false;
    }
    if (settings.contains("operatorSender")) {
        const auto& sender = settings["operatorSender"];
        // A sender that is not an object gives no id and no nickname and so fails the same test as
        // one lacking either; the two are set together or not at all.
        auto id = sender.is_object() ? JsonInput::String(sender, "id") : std::nullopt;
        auto nickname = sender.is_object() ? JsonInput::String(sender, "nickname") : std::nullopt;
        if (!id || !nickname) {
            error = "bad value for operatorSender";
            return false;
        }
        operatorSenderId = *id;
        operatorSenderNickname = *nickname;
        auto iconCode = JsonInput::Int64(sender, "iconCode");
        auto iconId = JsonInput::Int64(sender, "iconId");
        // The icon is optional but counts only as a pair. With just one half given the present
        // icon stays, so a new code is not joined to an old id.
        if (iconCode && iconId) {
            operatorSenderIconCode = static_cast<std::int32_t>(*iconCode);
            operatorSenderIconId = static_cast<std::int32_t>(*iconId);
        }
    }
    return true;
}

} // namespace PetalServer
