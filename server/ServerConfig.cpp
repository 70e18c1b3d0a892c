#include "server/ServerConfig.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/JsonInput.h"

namespace PetalServer {

namespace {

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

} // namespace

std::int64_t ServerConfig::SystemClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ServerConfig::DefaultContentDir() {
    if (const char* fromEnvironment = std::getenv("PETALTOWN_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
#ifdef PETALTOWN_SERVER_CONTENT_DIR
    return PETALTOWN_SERVER_CONTENT_DIR;
#else
    return {};
#endif
}

bool ServerConfig::LoadContent(const std::string& dir, std::string& error) {
    nlohmann::ordered_json words;
    if (!ReadJsonFile(dir + "/tables/BannedWordTable.json", words, error)) {
        return false;
    }
    // The word file is an array of {"word": text}; a wrapped {"list": [...]} form reads the same.
    const nlohmann::ordered_json* list = &words;
    if (words.is_object() && words.contains("list")) {
        list = &words["list"];
    }
    if (!list->is_array()) {
        error = "the banned-word file holds no word list";
        return false;
    }
    std::vector<std::string> loaded;
    for (const auto& unit : *list) {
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
    std::vector<MailItem> gift = visitingGift;
    if (play.is_object() && play.contains("visitingGifts")) {
        auto items = JsonInput::Items(play["visitingGifts"]);
        if (!items) {
            error = "the play settings' visiting gifts are malformed";
            return false;
        }
        gift = *items;
    }
    bannedWords = std::move(loaded);
    visitingGift = std::move(gift);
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
    if (!readInt("nicknameMinLength", nicknameMinLength, 1) || !readInt("nicknameMaxLength", nicknameMaxLength, 1) ||
        !readInt("maxFriends", maxFriends, 0) || !readInt("credentialIterations", credentialIterations, 1)) {
        return false;
    }
    if (settings.contains("operatorSender")) {
        const auto& sender = settings["operatorSender"];
        auto id = sender.is_object() ? JsonInput::String(sender, "id") : std::nullopt;
        auto nickname = sender.is_object() ? JsonInput::String(sender, "nickname") : std::nullopt;
        if (!id || !nickname) {
            error = "bad value for operatorSender";
            return false;
        }
        operatorSenderId = *id;
        operatorSenderNickname = *nickname;
    }
    return true;
}

} // namespace PetalServer
