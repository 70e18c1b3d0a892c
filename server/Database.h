#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "server/CommitListener.h"
#include "server/Statement.h"

struct sqlite3;

namespace PetalServer {

// The server's SQLite database in write-ahead-log mode with full syncing, so that a commit is on disk before it is
// answered and a kill leaves every transaction whole or absent.
//
// Reads run on read connections of their own (one per thread at a time, each in one read transaction) beside the
// writer and without any lock of the server's. Writes go to one writer thread, which takes every write waiting at
// that moment into one transaction, each write in its own savepoint (a write that fails rolls back alone), commits
// them with one sync and only then lets each caller go on. Prepared statements are kept per connection.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file and its tables. False with `error` set when it cannot, also when the
    // file can only be read.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return _writerConnection != nullptr; }

    // Runs `work` as one write and returns once it is committed; an exception thrown by `work` rolls back its
    // changes alone and goes on to the caller, as does a failed commit.
    template <class Work> auto Transact(Work&& work) {
        if constexpr (std::is_void_v<decltype(work())>) {
            Write([&] { work(); });
        } else {
            std::optional<decltype(work())> result;
            Write([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }

    // Runs `work` in one read transaction on a read connection: it sees one committed state throughout and must
    // not write. The transaction begins with the first statement prepared, so a read answered from memory alone
    // opens none.
    // A read inside a read on the same thread joins the outer one, so a request's token check and its own reads
    // share one snapshot and one transaction.
    template <class Work> auto Read(Work&& work) {
        if (_readDepth > 0) {
            return work();
        }
        Lease lease(*this);
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            lease.Finish();
        } else {
            auto result = work();
            lease.Finish();
            return result;
        }
    }

    // Inside a read: the sequence of commits when its outermost read began (see CommitListener). Every commit
    // numbered at most this one is seen by the read.
    std::uint64_t ReadStart() const;
    // Whether this thread runs a write of this database.
    bool InWrite() const { return _writing == this; }

    // Told around every commit from now on; must be removed before it goes away.
    void AddListener(CommitListener& listener);
    void RemoveListener(CommitListener& listener);

    // The prepared statement for `sql` on the connection of the `Transact` or `Read` running on this thread, made
    // once per connection and kept.
    Statement& Prepare(std::string_view sql);

private:
    struct Connection {
        sqlite3* db = nullptr;
        std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements;
        // A read's own BEGIN and COMMIT, prepared once: parsing them again for every read shows in a profile.
        std::unique_ptr<Statement> begin;
        std::unique_ptr<Statement> commit;
        ~Connection();
        void ResetStatements();
    };
    struct Job {
        const std::function<void()>* work = nullptr;
        std::exception_ptr failure;
        bool done = false;
    };
    // A read connection taken for one `Read` when its first statement is prepared, its transaction open; given back
    // (rolled back when unfinished).
    class Lease {
    public:
        explicit Lease(Database& db);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        // The connection, its transaction begun on the first call.
        Connection& Begin();
        void Finish();
        Database& Owner() const { return _db; }
        std::uint64_t Start() const { return _start; }

    private:
        Database& _db;
        std::unique_ptr<Connection> _connection;
        Connection* _previous;
        Lease* _outer;
        std::uint64_t _start;
        bool _finished = false;
    };

    void Write(const std::function<void()>& work);
    void WriterLoop();
    void CommitBatch(std::vector<Job*>& batch);
    static void Execute(sqlite3* db, const char* sql);
    std::unique_ptr<Connection> OpenConnection(bool reader, std::string& error);
    std::unique_ptr<Connection> TakeReader();
    void GiveBack(std::unique_ptr<Connection> connection);

    // The read connection a thread keeps between its reads, and the opening of the database it belongs to.
    struct ReaderSlot {
        std::uint64_t opening = 0;
        std::unique_ptr<Connection> connection;
    };

    static thread_local Connection* _current;
    static thread_local ReaderSlot _ownReader;
    // How many reads are open on this thread: only the outermost one holds a lease.
    static thread_local int _readDepth;
    // The outermost read open on this thread.
    static thread_local Lease* _lease;
    // The database whose writer runs on this thread, while it runs a batch.
    static thread_local const Database* _writing;
    // Numbers every Open in the process, so a kept connection is never taken by another opening.
    static std::atomic<std::uint64_t> _openings;
    std::uint64_t _opening = 0;

    std::string _path;
    std::unique_ptr<Connection> _writerConnection;
    std::mutex _readerMutex;
    std::vector<std::unique_ptr<Connection>> _readers;
    std::mutex _queueMutex;
    std::condition_variable _queueChanged;
    std::condition_variable _jobsDone;
    std::deque<Job*> _queue;
    bool _stopping = false;
    std::thread _writerThread;
    // The number of the last commit tried; read before a read's snapshot, raised after each commit.
    std::atomic<std::uint64_t> _commits{0};
    std::mutex _listenerMutex;
    std::vector<CommitListener*> _listeners;
};

} // namespace PetalServer
