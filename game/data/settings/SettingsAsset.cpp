/*
 * Does the type-independent part of settings loading: reading a file's bytes, parsing them as JSON
 * and logging problems. The header's templates call ReadFile, then Parse, and stop at the first
 * false flag, whose paired value is empty.
 */
#include "game/data/settings/SettingsAsset.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

std::pair<bool, std::string> SettingsAsset::ReadFile(const std::string& path) {
    // A folder opens as a stream that reads nothing, which would pass for an empty file.
    std::error_code error;
    // The error_code overload does not throw; a missing path gives false here and is reported by
    // the failed open below.
    if (std::filesystem::is_directory(path, error)) {
        ReportProblem(path, "the path is a folder, not a file");
        return {false, {}};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ReportProblem(path, "the file cannot be opened");
        return {false, {}};
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        ReportProblem(path, "the file cannot be read");
        return {false, {}};
    }
    return {true, std::move(text).str()};
}

std::pair<bool, engine::JsonValue> SettingsAsset::Parse(std::string_view text, std::string_view fileName) {
    auto parsed = engine::Json::Parse(text);
    if (!parsed.ok()) {
        // One malformed text can log several lines, one per parser error.
        for (const auto& error : parsed.errors)
            ReportProblem(fileName, error);
        return {false, {}};
    }
    return {true, std::move(parsed.value)};
}

void SettingsAsset::ReportProblem(std::string_view fileName, std::string_view problem) {
    engine::Log::Error(engine::Format("{0}::{1}: {2} - {3}", "SettingsAsset", "Load", fileName, problem));
}
