#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/SystemReason.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsAccessCheck.h"
#include "engine/prefs/PrefsFileAside.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>

namespace engine {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// Failures that say the file's contents are bad, as opposed to busy, locked, out of memory or not allowed (a
// permission problem is the player's to fix, and moving the file aside would hide their progress).
bool FileAtFault(int code) {
    if (code == SQLITE_IOERR_NOMEM)
        return false;
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

constexpr std::size_t kMaxFindingsLength = 300;

// The integrity check reports several lines; the log wants one.
std::string OneLine(const std::string& text, std::size_t maxLength) {
    std::string line;
    for (char c : text) {
        if (line.size() >= maxLength) {
            line += "...";
            break;
        }
        if (c == '\n')
            line += "; ";
        else
            line += c;
    }
    return line;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Regular files only: a directory squatting on the name keeps its own mode.
void MakeOwnerOnly(const std::string& path) {
    for (const std::string& file : {path, path + kCompanions[0], path + kCompanions[1]}) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 0777) == 0600)
            continue;
        if (::chmod(file.c_str(), 0600) != 0)
            Log::Warning("preferences: could not make " + file + " private to its owner");
    }
}

// A null pointer would bind SQL NULL, which no key equals.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_text(statement, 2, kTypeInt, -1, SQLITE_STATIC);
        return sqlite3_bind_int(statement, 3, *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        // SQLite keeps NaN as NULL; Read turns that back into NaN.
        sqlite3_bind_text(statement, 2, kTypeFloat, -1, SQLITE_STATIC);
        return sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    }
    sqlite3_bind_text(statement, 2, kTypeString, -1, SQLITE_STATIC);
    return BindText(statement, 3, std::get<std::string>(value));
}

} // namespace

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const std::string& path, int busyTimeoutMs) {
    OpenResult result;
    result.report.path = path;
    if (std::optional<std::string> problem = PrefsAccessCheck::Problem(path)) {
        result.report.ok = false;
        result.report.accessProblem = true;
        result.report.error = *problem;
        Log::Error("preferences: " + *problem + "; nothing was changed");
        return result;
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path));
    std::optional<Failure> failure = store->Connect(busyTimeoutMs);
    if (!failure) {
        result.store = std::move(store);
        return result;
    }

    PrefsOpenReport& report = result.report;
    report.error = path + " " + failure->problem;
    if (!failure->fileAtFault || !Exists(path)) {
        report.ok = false;
        Log::Error("preferences: " + report.error + "; nothing was changed");
        return result;
    }

    PrefsFileAside::Moved moved = PrefsFileAside::MoveAside(path, PrefsFileAside::Stamp(std::time(nullptr)));
    report.keptAsidePath = moved.keptPath;
    if (!moved.ok) {
        // A leftover -wal would be replayed into a fresh file, so without a clean move there is no fresh start.
        report.ok = false;
        report.error += "; " + moved.error;
        Log::Error("preferences: " + report.error);
        return result;
    }
    report.recovered = true;
    Log::Error("preferences: " + report.error + "; kept it as " + moved.keptPath + " and started afresh");

    failure = store->Connect(busyTimeoutMs);
    if (failure) {
        report.ok = false;
        report.error += "; the fresh file " + failure->problem;
        Log::Error("preferences: the fresh " + path + " " + failure->problem);
        return result;
    }
    result.store = std::move(store);
    return result;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Disconnect();
}

std::optional<SqlitePrefsStore::Failure> SqlitePrefsStore::Connect(int busyTimeoutMs) {
    // SQLite gives new -wal and -shm files the mode of the database, so the database is fixed first and the mask
    // covers a database created now. The umask is process-wide: files other threads create meanwhile are private too.
    MakeOwnerOnly(_path);
    const mode_t oldMask = ::umask(S_IRWXG | S_IRWXO);
    std::optional<Failure> failure = Configure(busyTimeoutMs);
    ::umask(oldMask);
    if (failure) {
        Disconnect();
        return failure;
    }
    MakeOwnerOnly(_path);
    return std::nullopt;
}

std::optional<SqlitePrefsStore::Failure> SqlitePrefsStore::Configure(int busyTimeoutMs) {
    auto message = [this](int code) { return std::string(_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code)); };

    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // Access was checked first, but it can change in between; a refusal is still no damage.
        const int err = _db ? sqlite3_system_errno(_db) : 0;
        const bool refused = err == EACCES || err == EPERM || err == EROFS;
        return Failure{"could not be opened: " + message(rc) + (refused ? " (" + SystemReason::Of(err) + ")" : ""),
                       FileAtFault(rc) && !refused};
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, busyTimeoutMs);
    // Until the file has passed its checks, closing must not fold the -wal into it: a file that fails is kept
    // aside as it was found.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(_db, "main") == 1)
        return Failure{"could only be opened read-only", false};

    // The first real read: a file that is not a database, or a damaged one, shows here.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(check);
        return Failure{"could not be read: " + message(rc), FileAtFault(rc)};
    }
    std::string findings;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string_view line = text ? text : "";
        if (line != "ok" && findings.size() < kMaxFindingsLength)
            findings += (findings.empty() ? "" : "\n") + std::string(line);
    }
    const std::string checkError = rc == SQLITE_DONE ? "" : message(rc);
    sqlite3_finalize(check);
    if (!findings.empty())
        return Failure{"failed its integrity check: " + OneLine(findings, kMaxFindingsLength), true};
    if (rc != SQLITE_DONE)
        return Failure{"could not be read: " + checkError, FileAtFault(rc)};

    sqlite3_stmt* journal = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
    std::string mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(journal)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
        mode = text ? text : "";
        rc = SQLITE_OK;
    }
    const std::string journalError = rc == SQLITE_OK ? "" : message(rc);
    sqlite3_finalize(journal);
    if (rc != SQLITE_OK)
        return Failure{"could not use a write-ahead journal: " + journalError, FileAtFault(rc)};
    if (mode != "wal")
        Log::Warning("preferences: " + _path + " stays in " + mode +
                     " journal mode (no write-ahead journal here); writes are still atomic");

    rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return Failure{"refused full syncs: " + message(rc), FileAtFault(rc)};
    rc =
        sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                     nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return Failure{"could not be written: " + message(rc), FileAtFault(rc)};

    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_select, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&_exists, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&_upsert, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        // A plain error here means a table of the same name with other columns: not a file of ours.
        if (rc != SQLITE_OK)
            return Failure{"has an unexpected layout: " + message(rc), rc == SQLITE_ERROR || FileAtFault(rc)};
    }
    return std::nullopt;
}

void SqlitePrefsStore::Disconnect() {
    for (sqlite3_stmt** statement : {&_select, &_exists, &_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db)
        sqlite3_close_v2(_db);
    _db = nullptr;
}

std::optional<PrefValue> SqlitePrefsStore::Read(std::string_view key) {
    if (!_db)
        return std::nullopt;
    BindText(_select, 1, key);
    std::optional<PrefValue> value;
    const int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) {
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(_select, 0));
        const std::string_view type = typeText ? typeText : "";
        if (type == kTypeInt) {
            value = sqlite3_column_int(_select, 1);
        } else if (type == kTypeFloat) {
            value = sqlite3_column_type(_select, 1) == SQLITE_NULL
                        ? std::numeric_limits<float>::quiet_NaN()
                        : static_cast<float>(sqlite3_column_double(_select, 1));
        } else if (type == kTypeString) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 1));
            const int size = sqlite3_column_bytes(_select, 1);
            value = std::string(text ? text : "", text ? static_cast<std::size_t>(size) : 0);
        } else {
            Log::Warning("preferences: a key in " + _path + " holds an unknown type '" + std::string(type) + "'");
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("preferences: could not read a key from " + _path + ": " + sqlite3_errmsg(_db));
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return value;
}

bool SqlitePrefsStore::Contains(std::string_view key) {
    if (!_db)
        return false;
    BindText(_exists, 1, key);
    const int rc = sqlite3_step(_exists);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("preferences: could not look up a key in " + _path + ": " + sqlite3_errmsg(_db));
    sqlite3_reset(_exists);
    sqlite3_clear_bindings(_exists);
    return rc == SQLITE_ROW;
}

PrefsStore::Result SqlitePrefsStore::Apply(const Changes& changes) {
    if (!_db)
        return {false, "the store is closed"};
    if (changes.Empty())
        return {};
    // IMMEDIATE takes the write lock up front, so a busy database fails here rather than at COMMIT.
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail("could not start a transaction");
    if (changes.clearAll) {
        if (sqlite3_step(_deleteAll) != SQLITE_DONE)
            return Fail("could not delete all keys");
        sqlite3_reset(_deleteAll);
    }
    for (const auto& [key, value] : changes.writes) {
        sqlite3_stmt* statement = value ? _upsert : _delete;
        BindText(statement, 1, key);
        if (value && BindValue(statement, *value) != SQLITE_OK)
            return Fail("could not write \"" + key + "\"");
        if (sqlite3_step(statement) != SQLITE_DONE)
            return Fail(value ? "could not write \"" + key + "\"" : "could not delete \"" + key + "\"");
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail("could not commit");
    return {};
}

// Called right after the failing call, before anything else can replace SQLite's error message.
PrefsStore::Result SqlitePrefsStore::Fail(const std::string& what) {
    Result result{false, what + ": " + sqlite3_errmsg(_db)};
    for (sqlite3_stmt* statement : {_upsert, _delete, _deleteAll}) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (!sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}

} // namespace engine
