#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "server/Statement.h"

struct sqlite3;

namespace PetalServer {

// The server's SQLite database: one connection in write-ahead-log mode with full syncing, so that a commit is on disk
// before it is answered and a kill leaves every transaction whole or absent. The connection is shared by the
// server's threads and guarded by one lock; all work on it happens inside `Transact`.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file and its tables. False with `error` set when it cannot.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

    // Runs `work` in one immediate transaction under the lock and commits; an exception rolls everything back and
    // goes on to the caller.
    template <class Work> auto Transact(Work&& work) {
        std::lock_guard lock(_mutex);
        Execute("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Commit();
            } else {
                auto result = work();
                Commit();
                return result;
            }
        } catch (...) {
            RollbackQuietly();
            throw;
        }
    }

    // The prepared statement for `sql`, made once and kept; only valid inside `Transact`.
    Statement& Prepare(std::string_view sql);

private:
    void Execute(const char* sql);
    void Commit();
    void RollbackQuietly();
    void CreateSchema();

    sqlite3* _db = nullptr;
    std::mutex _mutex;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> _statements;
};

} // namespace PetalServer
