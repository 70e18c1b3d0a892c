#pragma once

#include "engine/prefs/PrefsOpenReport.h"
#include "engine/prefs/PrefsStore.h"

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in an SQLite file: one table of (key, type, value), WAL journal with full syncs, so a batch lands
// whole or not at all even when the process is killed mid-write. The file and its -wal/-shm are owner-only (0600).
// A file whose contents are damaged is moved aside (never deleted) and a fresh one started in its place; a file or
// folder that may not be read or written is left as it is and no store is opened.
class SqlitePrefsStore final : public PrefsStore {
public:
    // How long a commit waits for another connection's write lock before failing.
    static constexpr int DefaultBusyTimeoutMs = 200;

    struct OpenResult {
        // Null when no usable file could be had; the report says why.
        std::unique_ptr<SqlitePrefsStore> store;
        PrefsOpenReport report;
    };

    static OpenResult Open(const std::string& path, int busyTimeoutMs = DefaultBusyTimeoutMs);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefValue> Read(std::string_view key) override;
    bool Contains(std::string_view key) override;
    Result Apply(const Changes& changes) override;
    std::string Location() const override { return _path; }

private:
    struct Failure {
        std::string problem;
        // The file itself is unusable (as opposed to locked, or the machine out of memory).
        bool fileAtFault = false;
    };

    explicit SqlitePrefsStore(std::string path) : _path(std::move(path)) {}

    std::optional<Failure> Connect(int busyTimeoutMs);
    std::optional<Failure> Configure(int busyTimeoutMs);
    void Disconnect();
    Result Fail(const std::string& what);

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _exists = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

} // namespace engine
