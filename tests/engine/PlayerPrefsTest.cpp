/*
 * Exercises PlayerPrefs over its in-memory and SQLite stores: typed reads and writes, deletes,
 * commits, reopening, failed commits and file permissions. Writes first collect as pending changes
 * that reads already see, and Save, CommitPending or Close moves them into the store. PlayerPrefs
 * is static state shared by the whole process, so the base fixture resets it before and after each
 * test and gives the test its own folder. Tests that care about what is on disk look through a
 * separate SQLite connection, which sees only committed data. Captured log lines let tests count
 * errors as well as check results.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the string's own writable
        // buffer. On failure path stays empty, which the fixture's SetUp turns into a test
        // failure.
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

// A second connection to the file, to see what has really been committed and to hold its write lock.
struct RawDb {
    sqlite3* db = nullptr;
    explicit RawDb(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a missing file is not created, so a look at the database
        // cannot bring it into being.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Waits up to a second for a lock held by the store under test before giving up.
        sqlite3_busy_timeout(db, 1000);
    }
    ~RawDb() { sqlite3_close_v2(db); }
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Returns nullopt when the key has no row, which keeps a missing key apart from an empty
    // value.
    std::optional<std::string> Value(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite converts numbers to text here, so a stored int 1 reads as "1". The byte count
            // is taken after the conversion and keeps any embedded NUL characters.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        // Finalizing ends the read. A statement left open would hold its snapshot and could hide
        // later commits from this connection.
        sqlite3_finalize(statement);
        return value;
    }
};

class PrefsTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessReset::ResetAll();
        Log::SetStderr(false);
        // Added after the reset, so lines holds nothing the reset itself logged. The lambda
        // captures this, so TearDown must remove the sink before the fixture is destroyed.
        _sink = Log::AddSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
        ASSERT_FALSE(dir.path.empty());
    }
    void TearDown() override {
        // Puts PlayerPrefs back in memory while the folder still exists; dir is destroyed only
        // after TearDown.
        ProcessReset::ResetAll();
        Log::RemoveSink(_sink);
        Log::SetStderr(true);
    }

    bool LoggedError(std::string_view part) const {
        for (const auto& [level, line] : lines)
            if (level == LogLevel::Error && line.find(part) != std::string::npos)
                return true;
        return false;
    }
    int ErrorCount() const {
        int count = 0;
        for (const auto& entry : lines)
            count += entry.first == LogLevel::Error;
        return count;
    }

    TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::string dbPath = dir.File("preferences.db");
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int _sink = 0;
};

// Equality for stored floats: any NaN matches any other NaN, and everything else must match bit
// for bit. Plain == would reject NaN and accept 0.0 for -0.0.
bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0; // tells -0.0 from 0.0
}

// Checks that a key holds exactly `expected`, and that reading it as either other type gives the default.
void ExpectHolds(const std::string& key, const PrefValue& expected) {
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(PlayerPrefs::HasKey(key));
    // These defaults must differ from every value passed as expected. Otherwise a read that
    // wrongly fell back to the default would still pass.
    constexpr int kIntDefault = -7;
    constexpr float kFloatDefault = 9.25f;
    const std::string stringDefault = "default";
    if (const int* i = std::get_if<int>(&expected)) {
        EXPECT_EQ(PlayerPrefs::GetInt(key, kIntDefault), *i);
        EXPECT_EQ(PlayerPrefs::GetFloat(key, kFloatDefault), kFloatDefault);
        EXPECT_EQ(PlayerPrefs::GetString(key, stringDefault), stringDefault);
    } else if (const float* f = std::get_if<float>(&expected)) {
        EXPECT_PRED2(SameFloat, PlayerPrefs::GetFloat(key, kFloatDefault), *f);
        EXPECT_EQ(PlayerPrefs::GetInt(key, kIntDefault), kIntDefault);
        EXPECT_EQ(PlayerPrefs::GetString(key, stringDefault), stringDefault);
    } else {
        const std::string& s = std::get<std::string>(expected);
        const std::string got = PlayerPrefs::GetString(key, stringDefault);
        EXPECT_EQ(got.size(), s.size());
        // Compared as a bool so that a mismatch in the 600 KB record does not print both strings.
        EXPECT_TRUE(got == s);
        EXPECT_EQ(PlayerPrefs::GetInt(key, kIntDefault), kIntDefault);
        EXPECT_EQ(PlayerPrefs::GetFloat(key, kFloatDefault), kFloatDefault);
    }
}

// Picks the setter from the type held by the variant, so one table of mixed values can drive all
// three.
void Set(const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value))
        PlayerPrefs::SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
        PlayerPrefs::SetFloat(key, *f);
    else
        PlayerPrefs::SetString(key, std::get<std::string>(value));
}

// A large UTF-8 record like a storage's JSON, with multi-byte characters throughout.
std::string LargeRecord() {
    std::string record = "{\"world\":[";
    // The size is in bytes, not characters. It also serves as the id, so the entries differ: the
    // first gets 10, the length of the opening text.
    while (record.size() < 600 * 1024)
        record += "{\"name\":\"Blütenstadt 🌸 花の町\",\"id\":" + std::to_string(record.size()) + "},";
    // Each entry ends with a comma, so an empty object closes the array and keeps the JSON valid.
    record += "{}]}";
    return record;
}

const std::vector<std::pair<std::string, PrefValue>>& SampleValues() {
    // Built once and shared by the loops that write and those that check. It covers the int
    // limits, special floats, an empty key and a key full of SQL punctuation. "WithNul" passes its
    // length 12 explicitly, because a plain C string would end at the NUL after "before".
    static const std::vector<std::pair<std::string, PrefValue>> values = {
        {"Coins", 42},
        {"Lowest", INT_MIN},
        {"Highest", INT_MAX},
        {"Volume", 0.75f},
        {"NegativeZero", -0.0f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"Infinite", std::numeric_limits<float>::infinity()},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
        {"Empty", std::string()},
        {"Unicode", std::string("Gänseblümchen 🌼 ひまわり")},
        {"WithNul", std::string("before\0after", 12)},
        {"World", LargeRecord()},
        {"", std::string("the empty key is a key too")},
        {"key with 'quotes'; DROP TABLE prefs; --", 1},
    };
    return values;
}

enum class Backend { Memory, Sqlite };

// Runs each TEST_P once per backend, so both stores must behave alike.
class PlayerPrefsBackendTest : public PrefsTestBase, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        // Must come first: the base resets PlayerPrefs, which would undo the choice of store made
        // below.
        PrefsTestBase::SetUp();
        if (GetParam() == Backend::Memory) {
            PlayerPrefs::UseMemory();
        } else {
            ASSERT_TRUE(PlayerPrefs::Open(dbPath).ok);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsBackendTest, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "Sqlite"; });

TEST_P(PlayerPrefsBackendTest, TypedValuesReadBackBeforeAndAfterCommit) {
    for (const auto& [key, value] : SampleValues())
        Set(key, value);
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    // Nothing is committed yet, so these reads are answered from the pending changes. The same
    // check after Save reads what the store kept.
    for (const auto& [key, value] : SampleValues())
        ExpectHolds(key, value);

    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    for (const auto& [key, value] : SampleValues())
        ExpectHolds(key, value);
    EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "none"), "none");
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_P(PlayerPrefsBackendTest, RewritingAKeyReplacesItsType) {
    PlayerPrefs::SetInt("Slot", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("Slot", "three");
    // The store still holds the int 3 here, so the pending string must hide it for GetInt as well,
    // which has to give its default.
    ExpectHolds("Slot", std::string("three"));
    ASSERT_TRUE(PlayerPrefs::Save());
    ExpectHolds("Slot", std::string("three"));
    PlayerPrefs::SetFloat("Slot", 3.5f);
    ASSERT_TRUE(PlayerPrefs::CommitPending());
    ExpectHolds("Slot", 3.5f);
}

TEST_P(PlayerPrefsBackendTest, DeletesApplyInOrderWithLaterWrites) {
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::SetInt("B", 2);
    PlayerPrefs::SetInt("C", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("B");
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    EXPECT_EQ(PlayerPrefs::GetInt("B", -1), -1);
    PlayerPrefs::SetInt("B", 20); // a write after a delete in the same frame wins
    PlayerPrefs::DeleteKey("C");

    // Run before and after Save, so the pending view and the committed result must agree: A
    // untouched, B rewritten, C gone.
    auto check = [] {
        EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("B"), 20);
        EXPECT_FALSE(PlayerPrefs::HasKey("C"));
    };
    check();
    ASSERT_TRUE(PlayerPrefs::Save());
    check();

    // DeleteAll drops committed and pending keys alike; what is written after it survives.
    PlayerPrefs::SetInt("Pending", 4);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("After", "kept");
    auto checkAll = [] {
        for (const char* gone : {"A", "B", "C", "Pending"})
            EXPECT_FALSE(PlayerPrefs::HasKey(gone)) << gone;
        EXPECT_EQ(PlayerPrefs::GetString("After"), "kept");
    };
    checkAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    checkAll();
}

TEST_F(PrefsTestBase, WritesStayOutOfTheFileUntilCommittedThenLandTogether) {
    ASSERT_TRUE(PlayerPrefs::Open(dbPath).ok);
    PlayerPrefs::SetString("Currency", "{\"coins\":1}");
    PlayerPrefs::SetString("World", "{\"plots\":1}");
    ASSERT_TRUE(PlayerPrefs::CommitPending());

    // Opened after the first commit, so the file and its table already exist.
    RawDb raw(dbPath);
    PlayerPrefs::SetString("Currency", "{\"coins\":2}");
    PlayerPrefs::SetString("World", "{\"plots\":2}");
    EXPECT_EQ(PlayerPrefs::GetString("Currency"), "{\"coins\":2}");
    EXPECT_EQ(raw.Value("Currency"), "{\"coins\":1}");
    EXPECT_EQ(raw.Value("World"), "{\"plots\":1}");

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("World"));
    // DeleteAll is pending too: the key is gone for PlayerPrefs while the file keeps its old row.
    EXPECT_EQ(raw.Value("World"), "{\"plots\":1}");
    PlayerPrefs::SetString("World", "{\"plots\":3}");

    ASSERT_TRUE(PlayerPrefs::CommitPending());
    // Currency was not written again after DeleteAll, so its row goes in the same commit that
    // brings in the new World.
    EXPECT_EQ(raw.Value("Currency"), std::nullopt);
    EXPECT_EQ(raw.Value("World"), "{\"plots\":3}");
}

TEST_F(PrefsTestBase, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(dbPath).ok);
    for (const auto& [key, value] : SampleValues())
        Set(key, value);
    PlayerPrefs::SetInt("Deleted", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Left uncommitted on purpose, so that only Close can carry the delete to the file.
    PlayerPrefs::DeleteKey("Deleted");
    // Close commits what is still pending.
    ASSERT_TRUE(PlayerPrefs::Close());
    // After Close, PlayerPrefs no longer reads from the file, so even a saved key is missing until
    // the reopen.
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));

    const PrefsOpenReport report = PlayerPrefs::Open(dbPath);
    EXPECT_TRUE(report.ok);
    EXPECT_FALSE(report.recovered);
    EXPECT_EQ(report.path, dbPath);
    EXPECT_EQ(PlayerPrefs::LastOpenReport().path, dbPath);
    for (const auto& [key, value] : SampleValues())
        ExpectHolds(key, value);
    EXPECT_FALSE(PlayerPrefs::HasKey("Deleted"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PrefsTestBase, FailedCommitKeepsEveryWriteAndRetries) {
    auto opened = SqlitePrefsStore::Open(dbPath, 0);
    ASSERT_TRUE(opened.store);
    // Hands ownership of the store to PlayerPrefs; opened.store is empty from here on.
    PlayerPrefs::UseStore(std::move(opened.store));
    PlayerPrefs::SetInt("Coins", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    RawDb raw(dbPath);
    // BEGIN IMMEDIATE takes SQLite's write lock at once rather than at the first write, so commits
    // from the other connection fail until the ROLLBACK.
    ASSERT_TRUE(raw.Exec("BEGIN IMMEDIATE")); // another writer holds the lock, as a full or failing disk would block
    // With nothing pending there is nothing to try, so the held lock cannot fail it.
    EXPECT_TRUE(PlayerPrefs::CommitPending());

    PlayerPrefs::SetInt("Coins", 2);
    PlayerPrefs::SetString("World", "grown");
    EXPECT_FALSE(PlayerPrefs::CommitPending());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(LoggedError(dbPath));
    EXPECT_EQ(ErrorCount(), 1) << "the same failure is logged once, not every frame";
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("World"), "grown");
    // Close cannot lose them either: it reports the failure and keeps the file open.
    EXPECT_FALSE(PlayerPrefs::Close());
    EXPECT_EQ(PlayerPrefs::GetString("World"), "grown");

    // Neither key of the failed batch reached the file, so there was no partial commit.
    EXPECT_EQ(raw.Value("Coins"), "1");
    EXPECT_EQ(raw.Value("World"), std::nullopt);
    ASSERT_TRUE(raw.Exec("ROLLBACK"));

    PlayerPrefs::SetInt("Later", 3);
    // With the lock released, one commit lands the two writes that failed and the newer one
    // together.
    ASSERT_TRUE(PlayerPrefs::CommitPending());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(raw.Value("Coins"), "2");
    EXPECT_EQ(raw.Value("World"), "grown");
    EXPECT_EQ(raw.Value("Later"), "3");
}

TEST_F(PrefsTestBase, FilesAreOwnerOnly) {
    struct Case {
        const char* name;
        mode_t umask;
        bool fileExistsWorldReadable;
    };
    // A umask of 0 removes no permission bits, so the first case shows that the 0600 does not
    // depend on the user's umask. The last one needs an existing file to be tightened when opened.
    const Case cases[] = {
        {"open umask", 0, false},
        {"usual umask", 022, false},
        {"old world-readable file", 022, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string path = caseDir.File("preferences.db");
        if (c.fileExistsWorldReadable) {
            auto first = SqlitePrefsStore::Open(path);
            ASSERT_TRUE(first.store);
            // Closes this connection before the mode is loosened, so the Open under test starts
            // from a closed 0644 file.
            first.store.reset();
            ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        }
        // The umask belongs to the whole process. It is restored before the first ASSERT below,
        // since a failing ASSERT returns at once and would leave it changed.
        const mode_t oldMask = ::umask(c.umask);
        const bool ok = PlayerPrefs::Open(path).ok;
        PlayerPrefs::SetString("Currency", "{}");
        const bool saved = PlayerPrefs::Save();
        ::umask(oldMask);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(saved);
        // The -wal and -shm companions of SQLite's write-ahead log can hold or index the same
        // data, so they need the same mode. They are checked before Close because SQLite normally
        // removes them with the last connection.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            struct stat info {};
            ASSERT_EQ(::stat((path + suffix).c_str(), &info), 0) << suffix;
            // The mask 0777 drops the file type bits that st_mode also carries.
            EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
        }
        ASSERT_TRUE(PlayerPrefs::Close());
    }
}

TEST_F(PrefsTestBase, OpenDefaultCreatesTheDataFolder) {
    // The data folder setting is shared by the process, so it is put back before any check runs.
    const std::string previous = Paths::DataDir();
    // Neither level of this path exists yet, so OpenDefault has to create both.
    Paths::SetDataDir(dir.File("data/petaltown"));
    const PrefsOpenReport report = PlayerPrefs::OpenDefault();
    PlayerPrefs::SetInt("Launches", 1);
    const bool closed = PlayerPrefs::Close();
    Paths::SetDataDir(previous);

    EXPECT_TRUE(report.ok);
    EXPECT_EQ(report.path, dir.File("data/petaltown/preferences.db"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(RawDb(report.path).Value("Launches"), "1");
}

TEST_F(PrefsTestBase, WorksQuietlyInMemoryBeforeAnyOpen) {
    PlayerPrefs::SetInt("Early", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Early"), 1);
    EXPECT_TRUE(PlayerPrefs::CommitPending());
    EXPECT_EQ(PlayerPrefs::GetInt("Early"), 1);
    EXPECT_TRUE(PlayerPrefs::LastOpenReport().ok);
    EXPECT_TRUE(PlayerPrefs::LastOpenReport().path.empty());
    // Not even an informational line may be logged when no file was ever opened.
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsTestBase, ProcessResetStartsFreshInMemoryAndLeavesTheFileAlone) {
    ASSERT_TRUE(PlayerPrefs::Open(dbPath).ok);
    PlayerPrefs::SetInt("Saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Unsaved", 2);

    // The reset discards the pending "Unsaved" write instead of committing it, and detaches
    // PlayerPrefs from the file.
    ProcessReset::ResetAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Saved"));
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_TRUE(PlayerPrefs::LastOpenReport().path.empty());
    PlayerPrefs::SetInt("InMemory", 3);
    // Succeeds against the memory store, so "InMemory" must not show up in the database below.
    EXPECT_TRUE(PlayerPrefs::Save());

    RawDb raw(dbPath);
    EXPECT_EQ(raw.Value("Saved"), "1");
    EXPECT_EQ(raw.Value("Unsaved"), std::nullopt);
    EXPECT_EQ(raw.Value("InMemory"), std::nullopt);
}

} // namespace
} // namespace engine
