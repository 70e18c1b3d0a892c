/*
 * Answers each load at once with a logged warning and false, and drops every upload, so callers
 * run the same path as after a failed load from a server.
 */
#include "game/data/LocalDBHandler.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <utility>

namespace {

constexpr const char* kTypeName = "LocalDBHandler";

} // namespace

void LocalDBHandler::LoadDataFromDB(std::string userID, std::function<void(bool)> cbFinish) {
    engine::Log::Warning(engine::Format("{0}::{1}: there is no server; the local data is kept. userID({2})", kTypeName,
                                        "LoadDataFromDB", userID));
    // Calling an empty std::function throws, so a caller that passes no callback gets only the
    // warning.
    if (cbFinish)
        cbFinish(false);
}

void LocalDBHandler::LoadHostDataFromDB(std::string hostID, std::function<void(bool)> cbFinish) {
    engine::Log::Warning(engine::Format("{0}::{1}: there is no server; no friend's data can be fetched. hostID({2})",
                                        kTypeName, "LoadHostDataFromDB", hostID));
    if (cbFinish)
        cbFinish(false);
}

void LocalDBHandler::SaveDataToDB(std::string, Vantor::Utility::LongBitFlags) {}
