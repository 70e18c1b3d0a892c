#include "server/Database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace PetalServer {

namespace {

constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY,
    nickname TEXT NOT NULL UNIQUE,
    credential_salt BLOB NOT NULL,
    credential_hash BLOB NOT NULL,
    credential_iterations INTEGER NOT NULL,
    exp INTEGER NOT NULL DEFAULT 0,
    lang TEXT NOT NULL DEFAULT '',
    icon_code INTEGER NOT NULL,
    icon_id INTEGER NOT NULL,
    device_type TEXT NOT NULL DEFAULT '',
    device_id TEXT NOT NULL DEFAULT '',
    os_type TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash BLOB PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES accounts(id),
    live INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS currencies (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    currency_type INTEGER NOT NULL,
    amount INTEGER NOT NULL,
    PRIMARY KEY (account_id, currency_type)
);
CREATE TABLE IF NOT EXISTS documents (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    category TEXT NOT NULL,
    body TEXT NOT NULL,
    updated_at INTEGER NOT NULL,
    revision INTEGER NOT NULL DEFAULT 0,
    writer TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (account_id, category)
);
CREATE TABLE IF NOT EXISTS friend_requests (
    from_id TEXT NOT NULL REFERENCES accounts(id),
    to_id TEXT NOT NULL REFERENCES accounts(id),
    created_at INTEGER NOT NULL,
    PRIMARY KEY (from_id, to_id)
);
CREATE INDEX IF NOT EXISTS friend_requests_by_recipient ON friend_requests(to_id);
CREATE TABLE IF NOT EXISTS friends (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    friend_id TEXT NOT NULL REFERENCES accounts(id),
    since INTEGER NOT NULL,
    PRIMARY KEY (account_id, friend_id)
);
CREATE TABLE IF NOT EXISTS mails (
    id TEXT PRIMARY KEY,
    recipient_id TEXT NOT NULL REFERENCES accounts(id),
    type INTEGER NOT NULL,
    message TEXT NOT NULL,
    items TEXT NOT NULL,
    sender_id TEXT NOT NULL,
    sender_nickname TEXT NOT NULL,
    sender_icon_code INTEGER NOT NULL,
    sender_icon_id INTEGER NOT NULL,
    created_at INTEGER NOT NULL,
    is_read INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS mails_by_recipient ON mails(recipient_id, created_at);
CREATE TABLE IF NOT EXISTS visiting_gifts (
    sender_id TEXT NOT NULL,
    recipient_id TEXT NOT NULL,
    utc_day INTEGER NOT NULL,
    PRIMARY KEY (sender_id, recipient_id, utc_day)
);
)sql";

} // namespace

Database::~Database() {
    Close();
}

bool Database::Open(const std::string& path, std::string& error) {
    Close();
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
        Close();
        return false;
    }
    try {
        // A writer in another process (the operator command) makes this one wait instead of failing.
        sqlite3_busy_timeout(_db, 10000);
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        Execute("PRAGMA foreign_keys=ON");
        std::lock_guard lock(_mutex);
        Execute("BEGIN IMMEDIATE");
        try {
            CreateSchema();
            Execute("COMMIT");
        } catch (...) {
            RollbackQuietly();
            throw;
        }
    } catch (const std::exception& exception) {
        error = exception.what();
        Close();
        return false;
    }
    return true;
}

void Database::Close() {
    _statements.clear();
    if (_db) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

Statement& Database::Prepare(std::string_view sql) {
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        found = _statements.emplace(std::string(sql), std::make_unique<Statement>(_db, sql)).first;
    }
    return found->second->Reset();
}

void Database::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        throw std::runtime_error(std::string(sql).substr(0, 40) + ": " + text);
    }
}

void Database::Commit() {
    for (auto& [sql, statement] : _statements) {
        statement->Reset();
    }
    Execute("COMMIT");
}

void Database::RollbackQuietly() {
    // Statements left mid-step would keep the transaction's read snapshot open.
    for (auto& [sql, statement] : _statements) {
        statement->Reset();
    }
    if (!sqlite3_get_autocommit(_db)) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Database::CreateSchema() {
    Execute(Schema);
    // A database made before documents had revisions gains the columns; its documents start at revision 0, like a
    // category never stored, so a client that has seen no revision yet may still replace them.
    for (const auto& [column, definition] :
         {std::pair{"revision", "INTEGER NOT NULL DEFAULT 0"}, std::pair{"writer", "TEXT NOT NULL DEFAULT ''"}}) {
        bool present = false;
        {
            Statement query(_db, "SELECT 1 FROM pragma_table_info('documents') WHERE name = ?1");
            query.Bind(1, std::string_view(column));
            present = query.Step();
        }
        if (!present) {
            Execute(("ALTER TABLE documents ADD COLUMN " + std::string(column) + " " + definition).c_str());
        }
    }
}

} // namespace PetalServer
