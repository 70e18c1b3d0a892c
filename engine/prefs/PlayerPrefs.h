#pragma once

#include "engine/prefs/PrefsOpenReport.h"
#include "engine/prefs/PrefsStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The game's persistent preferences: typed values under string keys. Writes wait in memory (reads see them) and are
// committed together in one transaction by CommitPending, Save or Close, so every key written in one frame lands
// together or not at all. Until a store is opened the preferences live in memory. Main thread only.
class PlayerPrefs {
public:
    static constexpr const char* DefaultFileName = "preferences.db";
    // Beside the save: the running copy that holds its lock owns the data folder.
    static constexpr const char* LockFileName = "preferences.lock";

    static void SetString(std::string_view key, std::string value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    // A key holds one value of one type; reading it as another type gives the default, but HasKey is true.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits now; false (with the writes kept for the next try) when they could not be written.
    static bool Save();

    // The end-of-frame commit: nothing happens when nothing changed. A failed commit is logged once per distinct
    // error, keeps the writes, and is retried by the next call.
    static bool CommitPending();
    static bool HasPendingChanges();

    // Opening first commits pending writes to the current store (writes that fail there are dropped, with an error
    // logged). A file whose contents are damaged is moved aside and replaced by a fresh one; a file or folder that
    // may not be read or written is left untouched. When no file can be had, the preferences stay in memory and the
    // report says why, so the caller can decide whether to go on without a file.
    static PrefsOpenReport Open(const std::string& path);
    // preferences.db in the data folder, which is created when missing. The folder's lock is taken before anything
    // is read and held until Close, so a second process on the same folder is refused (`inUse`) and reads nothing.
    static PrefsOpenReport OpenDefault();
    static const PrefsOpenReport& LastOpenReport();

    // A fresh, empty store in memory (pending writes go to the previous store first).
    static void UseMemory();
    // Any other store, e.g. one opened with particular settings.
    static void UseStore(std::unique_ptr<PrefsStore> store);

    // Commits and closes the file, returning to an empty store in memory. When the commit fails the file stays open
    // with the writes pending, and false is returned so the caller may try again.
    static bool Close();
};

} // namespace engine
