/*
 * Runs SQLite work for many threads through one writer thread and a read connection per reading
 * thread. A write is queued as a Job; the writer takes the whole queue, commits it as one
 * transaction and then wakes the callers. A read gets its connection when Prepare is first called
 * and hands it back when its Lease ends. Thread-local pointers tell Prepare which connection the
 * running work belongs to, so it throws outside a read or a write. Open must have succeeded before
 * a write, and Close finishes the writes already queued.
 */
#include "server/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace PetalServer {

namespace {

// Runs on every Open, which IF NOT EXISTS makes harmless. It does not change a table that already
// exists, so a column added here also needs an entry in the Columns list in Open.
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
    created_at INTEGER NOT NULL,
    device_id TEXT NOT NULL DEFAULT '',
    used_at INTEGER NOT NULL DEFAULT 0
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
    bytes INTEGER NOT NULL DEFAULT 0,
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

// Null while this thread runs no statement work. On the writer thread it is the writer's
// connection during a batch; inside a read it is the leased one. Being static, it is shared by all
// Database objects on the thread.
thread_local Database::Connection* Database::_current = nullptr;
thread_local Database::ReaderSlot Database::_ownReader;
thread_local int Database::_readDepth = 0;
thread_local Database::Lease* Database::_lease = nullptr;
thread_local const Database* Database::_writing = nullptr;
std::atomic<std::uint64_t> Database::_openings{0};

// Statements go before the handle they were prepared on: sqlite3_close_v2 keeps a connection alive
// until its last statement is finalized. The handle may be null when opening ran out of memory.
Database::Connection::~Connection() {
    statements.clear();
    begin.reset();
    commit.reset();
    if (db) {
        sqlite3_close_v2(db);
    }
}

void Database::Connection::ResetStatements() {
    // Statements left mid-step would keep the transaction's read snapshot open.
    for (auto& [sql, statement] : statements) {
        statement->Reset();
    }
}

// The commit count is read before any snapshot exists, so it can lag behind what the read sees but
// never run ahead. With a count of 7, commit 8 may still land before the first statement: the read
// then sees 8 and reports 7.
Database::Lease::Lease(Database& db)
    : _db(db), _previous(_current), _outer(_lease), _start(db._commits.load(std::memory_order_acquire)) {
    // No connection yet: the read's statements go to Begin through Prepare.
    _current = nullptr;
    _lease = this;
    ++_readDepth;
}

// The connection moves into the lease only after BEGIN has worked. If BEGIN throws, the local
// connection is closed and the lease stays empty, so the destructor has nothing to roll back. A
// plain BEGIN is deferred: SQLite fixes the snapshot at the first statement that reads.
Database::Connection& Database::Lease::Begin() {
    if (!_connection) {
        auto connection = _db.TakeReader();
        if (!connection->begin) {
            connection->begin = std::make_unique<Statement>(connection->db, "BEGIN");
            connection->commit = std::make_unique<Statement>(connection->db, "COMMIT");
        }
        connection->begin->Reset().Run();
        _connection = std::move(connection);
        _current = _connection.get();
    }
    return *_connection;
}

// A read that prepared nothing has no connection and is only marked finished. If COMMIT throws,
// the mark stays unset and the destructor rolls back.
void Database::Lease::Finish() {
    if (_connection) {
        _connection->ResetStatements();
        _connection->commit->Reset().Run();
    }
    _finished = true;
}

// The thread's state is restored before the early return, so a read without a connection also
// leaves it as it was.
Database::Lease::~Lease() {
    --_readDepth;
    _current = _previous;
    _lease = _outer;
    if (!_connection) {
        return;
    }
    if (!_finished) {
        _connection->ResetStatements();
        // Autocommit is off only inside a transaction; without this test ROLLBACK would run with
        // nothing to undo.
        if (!sqlite3_get_autocommit(_connection->db)) {
            sqlite3_exec(_connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    _db.GiveBack(std::move(_connection));
}

// A read of another Database on this thread is refused as well, since its number comes from a
// different counter.
std::uint64_t Database::ReadStart() const {
    if (_lease == nullptr || &_lease->Owner() != this) {
        throw std::logic_error("a read's start asked outside a read");
    }
    return _lease->Start();
}

void Database::AddListener(CommitListener& listener) {
    std::lock_guard lock(_listenerMutex);
    _listeners.push_back(&listener);
}

// CommitBatch holds the same mutex from the first BeforeCommit to the last AfterCommit, so removal
// waits for a commit under way and a listener is never called after this returns. A listener must
// not add or remove listeners from its callbacks: the mutex is not recursive.
void Database::RemoveListener(CommitListener& listener) {
    std::lock_guard lock(_listenerMutex);
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), &listener), _listeners.end());
}

Database::~Database() {
    Close();
}

std::unique_ptr<Database::Connection> Database::OpenConnection(bool reader, std::string& error) {
    // SQLite counts every allocation under one process-wide mutex unless told not to; with a connection per thread
    // that mutex is the readers' only shared lock, so the count is switched off before the library starts.
    static std::once_flag configured;
    std::call_once(configured, [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_initialize();
    });
    auto connection = std::make_unique<Connection>();
    // With NOMUTEX SQLite does not serialize use of the connection, so it may serve only one
    // thread at a time; leases and the single writer thread keep to that. A reader never creates a
    // missing file.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (reader ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(_path.c_str(), &connection->db, flags, nullptr) != SQLITE_OK) {
        // SQLite hands back a handle even for most failed opens, and the message is read from it.
        // The connection's destructor then closes it.
        error = "cannot open " + _path + ": " + (connection->db ? sqlite3_errmsg(connection->db) : "out of memory");
        return nullptr;
    }
    // A writer in another process (the operator command) makes this one wait instead of failing.
    sqlite3_busy_timeout(connection->db, 10000);
    try {
        if (reader) {
            // Makes SQLite refuse a write that is prepared inside a Read.
            Execute(connection->db, "PRAGMA query_only=ON");
        } else {
            // WAL lets readers go on while the writer commits. The mode is stored in the file, so
            // readers need not set it, whereas foreign_keys holds for one connection and is set on
            // each.
            Execute(connection->db, "PRAGMA journal_mode=WAL");
            Execute(connection->db, "PRAGMA synchronous=FULL");
        }
        Execute(connection->db, "PRAGMA foreign_keys=ON");
    } catch (const std::exception& exception) {
        error = exception.what();
        return nullptr;
    }
    return connection;
}

// Closes what was open first, so it can be called again. On failure no writer connection or thread
// is left: IsOpen is false and Write throws.
bool Database::Open(const std::string& path, std::string& error) {
    Close();
    _path = path;
    // Numbers start at 1, which leaves 0 to mean closed.
    _opening = ++_openings;
    auto writer = OpenConnection(false, error);
    if (!writer) {
        return false;
    }
    // SQLite opens a file it may not write for reading only; the server would then fail every write.
    if (sqlite3_db_readonly(writer->db, "main") == 1) {
        error = "the database file " + path + " is read-only; the server needs to write it";
        return false;
    }
    try {
        // Takes the write lock before the columns are looked up, so two processes starting
        // together cannot both find one missing and both add it. Schema changes are transactional
        // in SQLite, so a failed upgrade leaves the tables as they were.
        Execute(writer->db, "BEGIN IMMEDIATE");
        try {
            Execute(writer->db, Schema);
            // An older database gains the newer columns. Its documents start at revision 0, like a category never
            // stored, so a client that has seen no revision yet may still replace them; their sizes are measured
            // once; its sessions count as used at the upgrade, so that none ends by it.
            struct Added {
                const char* table;
                const char* column;
                const char* definition;
                const char* fill;
            };
            // SQLite adds a NOT NULL column only with a non-null default, hence the defaults. The
            // cast to BLOB makes length count bytes: "é" is one character but two bytes in UTF-8.
            static constexpr Added Columns[] = {
                {"documents", "revision", "INTEGER NOT NULL DEFAULT 0", nullptr},
                {"documents", "writer", "TEXT NOT NULL DEFAULT ''", nullptr},
                {"documents", "bytes", "INTEGER NOT NULL DEFAULT 0",
                 "UPDATE documents SET bytes = length(CAST(body AS BLOB))"},
                {"sessions", "device_id", "TEXT NOT NULL DEFAULT ''",
                 "UPDATE sessions SET device_id = (SELECT device_id FROM accounts WHERE accounts.id = account_id) "
                 "WHERE live = 1"},
                {"sessions", "used_at", "INTEGER NOT NULL DEFAULT 0",
                 "UPDATE sessions SET used_at = CAST(strftime('%s', 'now') AS INTEGER) * 1000"},
            };
            for (const Added& added : Columns) {
                bool present = false;
                {
                    Statement query(writer->db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
                    query.Bind(1, std::string_view(added.table));
                    query.Bind(2, std::string_view(added.column));
                    present = query.Step();
                }
                // A sessions table without device_id gets "ALTER TABLE sessions ADD COLUMN
                // device_id TEXT NOT NULL DEFAULT ''" and then its fill. The next Open finds the
                // column and skips both, so a fill never overwrites later values. In a new
                // database the schema has already made them all.
                if (!present) {
                    Execute(writer->db, (std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column +
                                         " " + added.definition)
                                            .c_str());
                    if (added.fill) {
                        Execute(writer->db, added.fill);
                    }
                }
            }
            Execute(writer->db, "COMMIT");
        } catch (...) {
            // Uses sqlite3_exec directly because Execute could throw and hide the first error.
            sqlite3_exec(writer->db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const std::exception& exception) {
        error = exception.what();
        return false;
    }
    // Must be set before the thread starts, since the writer loop uses it without a lock.
    _writerConnection = std::move(writer);
    {
        std::lock_guard lock(_queueMutex);
        _stopping = false;
    }
    _writerThread = std::thread([this] { WriterLoop(); });
    return true;
}

// May be called twice or without an Open. It waits for queued writes but not for reads on other
// threads, so those have to end first.
void Database::Close() {
    if (_writerThread.joinable()) {
        {
            std::lock_guard lock(_queueMutex);
            _stopping = true;
        }
        _queueChanged.notify_all();
        _writerThread.join();
    }
    {
        std::lock_guard lock(_readerMutex);
        _readers.clear();
    }
    // Only the calling thread's slot can be reached from here.
    if (_ownReader.opening == _opening) {
        _ownReader.connection.reset();
    }
    // A connection another thread still keeps for this opening is no longer taken; that thread closes it.
    _opening = 0;
    _writerConnection.reset();
}

// Tries the thread's slot, then the shared list, then opens a new connection; a failed open throws
// to the reader. Taking from the slot leaves it empty.
std::unique_ptr<Database::Connection> Database::TakeReader() {
    // This thread's own read connection first: a connection thread reads with no lock and no hand-off.
    if (_ownReader.opening == _opening && _ownReader.connection) {
        return std::move(_ownReader.connection);
    }
    {
        std::lock_guard lock(_readerMutex);
        if (!_readers.empty()) {
            auto connection = std::move(_readers.back());
            _readers.pop_back();
            return connection;
        }
    }
    std::string error;
    auto connection = OpenConnection(true, error);
    if (!connection) {
        throw std::runtime_error(error);
    }
    return connection;
}

void Database::GiveBack(std::unique_ptr<Connection> connection) {
    if (_ownReader.opening != _opening || !_ownReader.connection) {
        // Kept by this thread for its next read; one of an earlier opening is closed here.
        _ownReader.opening = _opening;
        _ownReader.connection = std::move(connection);
        return;
    }
    std::lock_guard lock(_readerMutex);
    _readers.push_back(std::move(connection));
}

// In a write the connection is already set; in a read the first call begins the transaction. Each
// text has one statement per connection, and asking for it again resets it, so a loop over its
// rows must not prepare the same text.
Statement& Database::Prepare(std::string_view sql) {
    if (_current == nullptr) {
        if (_lease == nullptr || &_lease->Owner() != this) {
            throw std::logic_error("a statement outside a read or a write");
        }
        _lease->Begin();
    }
    auto& statements = _current->statements;
    auto found = statements.find(sql);
    if (found == statements.end()) {
        found = statements.emplace(std::string(sql), std::make_unique<Statement>(_current->db, sql)).first;
    }
    return found->second->Reset();
}

// The queue holds a pointer to this stack's job, which stays valid because the caller waits until
// it is done. It must not be called from inside a write: the writer thread would wait for itself.
void Database::Write(const std::function<void()>& work) {
    Job job;
    job.work = &work;
    std::unique_lock lock(_queueMutex);
    if (!_writerThread.joinable() || _stopping) {
        throw std::runtime_error("the database is closed");
    }
    _queue.push_back(&job);
    _queueChanged.notify_one();
    // Every waiting caller is woken after each batch, so each checks its own flag. The failure is
    // stored before the flag is set under the mutex, so it can be read here.
    _jobsDone.wait(lock, [&] { return job.done; });
    if (job.failure) {
        std::rethrow_exception(job.failure);
    }
}

void Database::WriterLoop() {
    std::vector<Job*> batch;
    while (true) {
        {
            std::unique_lock lock(_queueMutex);
            _queueChanged.wait(lock, [&] { return _stopping || !_queue.empty(); });
            // Empty here means stopping. While writes remain the loop goes on, so those queued
            // before Close are still committed.
            if (_queue.empty()) {
                return;
            }
            // Writes that arrive during a commit form the next batch: three that came in meanwhile
            // share one COMMIT.
            batch.assign(_queue.begin(), _queue.end());
            _queue.clear();
        }
        CommitBatch(batch);
        {
            std::lock_guard lock(_queueMutex);
            for (Job* job : batch) {
                job->done = true;
            }
        }
        _jobsDone.notify_all();
        batch.clear();
    }
}

void Database::CommitBatch(std::vector<Job*>& batch) {
    sqlite3* db = _writerConnection->db;
    try {
        Execute(db, "BEGIN IMMEDIATE");
    } catch (...) {
        // Nothing was begun, so each caller gets the error, no listener is called and no commit
        // number is used.
        for (Job* job : batch) {
            job->failure = std::current_exception();
        }
        return;
    }
    _current = _writerConnection.get();
    _writing = this;
    std::exception_ptr broken;
    for (Job* job : batch) {
        try {
            // If the second of three writes throws, its changes alone are undone and the first and
            // third are still committed.
            Execute(db, "SAVEPOINT one_write");
            try {
                (*job->work)();
                _writerConnection->ResetStatements();
                Execute(db, "RELEASE one_write");
            } catch (...) {
                job->failure = std::current_exception();
                _writerConnection->ResetStatements();
                // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then
                // removes it.
                Execute(db, "ROLLBACK TO one_write");
                Execute(db, "RELEASE one_write");
            }
        } catch (...) {
            // The savepoint itself failed: the whole transaction is in doubt, and goes back whole.
            broken = std::current_exception();
            break;
        }
    }
    // A listener calling Prepare directly now gets an exception, while InWrite stays true until
    // the listeners are done.
    _current = nullptr;
    // What is kept beside the database is dropped before the commit can be seen and again once it is, whether
    // it succeeds or not.
    std::lock_guard listening(_listenerMutex);
    for (CommitListener* listener : _listeners) {
        listener->BeforeCommit();
    }
    try {
        if (broken) {
            std::rethrow_exception(broken);
        }
        // SQLite can roll back a transaction by itself, for example on a full disk or an I/O
        // error. Writes that seemed to succeed are then gone, and their callers must be told.
        if (sqlite3_get_autocommit(db)) {
            throw std::runtime_error("the write transaction ended early");
        }
        Execute(db, "COMMIT");
    } catch (...) {
        auto failure = std::current_exception();
        _writerConnection->ResetStatements();
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // A write that failed by itself keeps its own error. The others, including those never run
        // after a broken savepoint, get the shared one.
        for (Job* job : batch) {
            if (!job->failure) {
                job->failure = failure;
            }
        }
    }
    // fetch_add returns the old value, so a count of 7 gives sequence 8. It rises after a failed
    // commit too, and before the callers wake, so a read begun after Transact returns starts at
    // this number or later.
    const std::uint64_t sequence = _commits.fetch_add(1, std::memory_order_acq_rel) + 1;
    for (CommitListener* listener : _listeners) {
        listener->AfterCommit(sequence);
    }
    _writing = nullptr;
}

void Database::Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The text is copied before SQLite's buffer is freed. Only the first 40 characters of the
        // SQL go into the error, which keeps the whole schema out of it.
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw std::runtime_error(std::string(sql).substr(0, 40) + ": " + text);
    }
}

} // namespace PetalServer
