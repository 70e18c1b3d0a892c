/*
 * Exercises what opening a preferences database does when the file is damaged, empty, locked or
 * cannot be created. A test prepares files in its own temporary folder, opens them through
 * PlayerPrefs or the SQLite store, or moves them with PrefsFileAside, then checks the report, the
 * logged errors and what is left on disk. The fixture gathers error lines in one shared vector, so
 * a count of one covers the whole test unless the vector is cleared between cases. Reopening
 * afterwards shows whether stored values survived.
 */
#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFileAside.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns the folder for its lifetime. When creation fails, path stays empty and the destructor
// removes nothing, so users must check path before building file names from it.
struct RecoveryTempDir {
    std::string path;
    RecoveryTempDir() {
        std::string pattern = (fs::temp_directory_path() / "prefs-recovery-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name only
        // after the call succeeds.
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~RecoveryTempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Repeatable noise: the same seed gives the same bytes on each run. Unsigned arithmetic wraps, and
// bits 16 to 23 are used because the low bits of such a generator repeat quickly. With seed 1 the
// first state is 1103527590, which yields the byte 0xC6.
std::string Garbage(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// "<path>.corrupt-YYYYmmdd-HHMMSS", optionally followed by "-N".
bool IsAsideName(const std::string& kept, const std::string& path) {
    // The prefix is compared first because substr throws when its start lies past the end of a
    // shorter name. regex_match must cover the whole rest, so "20240131-235959-2" passes and the
    // same text with "-wal" appended does not.
    const std::string prefix = path + ".corrupt-";
    return kept.compare(0, prefix.size(), prefix) == 0 &&
           std::regex_match(kept.substr(prefix.size()), std::regex(R"(\d{8}-\d{6}(-\d+)?)"));
}

class PrefsRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessReset::ResetAll();
        Log::SetStderr(false);
        // The sink captures this, so it has to be removed before the fixture is destroyed. The
        // line arrives as a view and is copied into a string to keep it.
        _sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                errors.emplace_back(line);
        });
        ASSERT_FALSE(dir.path.empty());
    }
    void TearDown() override {
        // The reset runs here, while dir still exists; the folder is deleted later, when the
        // fixture's members are destroyed.
        ProcessReset::ResetAll();
        Log::RemoveSink(_sink);
        Log::SetStderr(true);
    }

    RecoveryTempDir dir;
    // Built from dir, so dir must stay declared above it: members are initialised in declaration
    // order.
    std::string dbPath = dir.path + "/preferences.db";
    std::vector<std::string> errors;

private:
    int _sink = 0;
};

// A real preferences file with bytes [from, to) overwritten, as a bad sector or a stray write would.
void WriteDamagedDatabase(const std::string& path, std::size_t from, std::size_t to) {
    {
        // The inner scope destroys the store before the file's bytes are read and altered below.
        auto opened = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(opened.store);
        PrefsStore::Changes changes;
        // 300 values of 1000 bytes give at least 300000 bytes, well past the highest offset
        // damaged by the cases, which is 29 * 4096 + 40 = 118824.
        for (int i = 0; i < 300; ++i)
            changes.writes["key" + std::to_string(i)] = PrefValue(std::string(1000, static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(opened.store->Apply(changes).ok);
    }
    std::string bytes = ReadBytes(path);
    // A failed ASSERT leaves only this helper, so callers have to look at HasFatalFailure
    // themselves.
    ASSERT_GT(bytes.size(), to);
    for (std::size_t i = from; i < to; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    WriteBytes(path, bytes);
}

// The damage offsets count in pages of this size. In a leaf page the cell pointers follow an
// 8-byte header, hence the range from +8 to +40 in the table below.
constexpr std::size_t kPage = 4096;

TEST_F(PrefsRecoveryTest, UnusableFileIsKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> prepare;
        bool recovers;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const std::string& p) { WriteBytes(p, Garbage(8192, 1)); }, true},
        {"garbage with a stale journal",
         [](const std::string& p) {
             WriteBytes(p, Garbage(3000, 2));
             WriteBytes(p + "-wal", Garbage(5000, 3));
             WriteBytes(p + "-shm", Garbage(32768, 4));
         },
         true},
        {"pages overwritten", [](const std::string& p) { WriteDamagedDatabase(p, 2 * kPage, 5 * kPage); }, true},
        // Only the cell pointers of one leaf: the file reads, but the integrity check finds the damage.
        {"cell pointers overwritten",
         [](const std::string& p) { WriteDamagedDatabase(p, 29 * kPage + 8, 29 * kPage + 40); }, true},
        {"a folder in its place", [](const std::string& p) { fs::create_directory(p); }, true},
        // An empty file is simply a new database: nothing to recover.
        {"empty file", [](const std::string& p) { WriteBytes(p, ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecoveryTempDir caseDir;
        const std::string path = caseDir.path + "/preferences.db";
        c.prepare(path);
        if (HasFatalFailure())
            return;
        // Taken before the open, which may move or rewrite the files. A folder is not a regular
        // file, so that case leaves the list empty and is checked as a directory further down.
        std::vector<std::pair<std::string, std::string>> originals; // suffix, bytes
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::is_regular_file(path + suffix))
                originals.emplace_back(suffix, ReadBytes(path + suffix));
        // Cleared after prepare, since preparing a damaged database opens a store of its own and
        // only errors from the open under test should count.
        errors.clear();

        const PrefsOpenReport report = PlayerPrefs::Open(path);
        EXPECT_TRUE(report.ok);
        EXPECT_EQ(report.recovered, c.recovers);
        EXPECT_EQ(PlayerPrefs::LastOpenReport().recovered, c.recovers);
        if (c.recovers) {
            EXPECT_TRUE(IsAsideName(report.keptAsidePath, path)) << report.keptAsidePath;
            EXPECT_FALSE(report.error.empty());
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(report.keptAsidePath), std::string::npos) << errors[0];
            // The -shm is only an index SQLite rebuilds from the -wal, so it is kept but may have been rewritten.
            for (const auto& [suffix, bytes] : originals) {
                if (suffix == "-shm")
                    EXPECT_TRUE(fs::is_regular_file(report.keptAsidePath + suffix));
                else
                    EXPECT_TRUE(ReadBytes(report.keptAsidePath + suffix) == bytes) << "kept" << suffix << " differs";
            }
            if (originals.empty()) {
                EXPECT_TRUE(fs::is_directory(report.keptAsidePath));
            }
        } else {
            EXPECT_TRUE(report.keptAsidePath.empty());
            EXPECT_TRUE(errors.empty());
        }

        // The second half shows that the store is usable and persistent: a value is written, the
        // store closed, and the reopened file must return it without another recovery.
        PlayerPrefs::SetString("Currency", "{\"coins\":5}");
        ASSERT_TRUE(PlayerPrefs::Close());
        const PrefsOpenReport again = PlayerPrefs::Open(path);
        EXPECT_TRUE(again.ok);
        EXPECT_FALSE(again.recovered);
        EXPECT_EQ(PlayerPrefs::GetString("Currency"), "{\"coins\":5}");
        ASSERT_TRUE(PlayerPrefs::Close());
    }
}

// The stamp is passed in, so the names are predictable. The plain name is taken, "-1" is blocked
// by its "-shm" companion, and "-2" is the first counter free for the whole set.
TEST_F(PrefsRecoveryTest, KeptAsideNeverReplacesAnExistingFile) {
    const std::string stamp = "20240131-235959";
    const std::string base = dbPath + ".corrupt-" + stamp;
    WriteBytes(dbPath, "bad");
    WriteBytes(dbPath + "-wal", "bad journal");
    WriteBytes(base, "first");
    WriteBytes(base + "-1-shm", "second"); // a taken companion name blocks its counter too

    const PrefsFileAside::Moved moved = PrefsFileAside::MoveAside(dbPath, stamp);
    ASSERT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.keptPath, base + "-2");
    EXPECT_EQ(ReadBytes(base + "-2"), "bad");
    EXPECT_EQ(ReadBytes(base + "-2-wal"), "bad journal");
    EXPECT_EQ(ReadBytes(base), "first");
    EXPECT_EQ(ReadBytes(base + "-1-shm"), "second");
    EXPECT_FALSE(fs::exists(dbPath));
    EXPECT_FALSE(fs::exists(dbPath + "-wal"));
}

// A lock says nothing about damage, so the open has to fail without moving the file away from the
// connection using it.
TEST_F(PrefsRecoveryTest, LockedFileIsReportedButNotMovedAside) {
    {
        auto opened = SqlitePrefsStore::Open(dbPath);
        ASSERT_TRUE(opened.store);
        PrefsStore::Changes changes;
        changes.writes["Coins"] = PrefValue(7);
        ASSERT_TRUE(opened.store->Apply(changes).ok);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
    // Exclusive locking mode makes this connection hold on to its file locks. The DELETE matches
    // no row, so the stored value stays as it was.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    const SqlitePrefsStore::OpenResult locked = SqlitePrefsStore::Open(dbPath, 0);
    EXPECT_FALSE(locked.store);
    EXPECT_FALSE(locked.report.ok);
    EXPECT_FALSE(locked.report.recovered);
    EXPECT_TRUE(locked.report.keptAsidePath.empty());
    EXPECT_EQ(errors.size(), 1u);
    // The lock must be gone before the last open, which then reads back the 7 to show that the
    // refused open left the data alone.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    const PrefsOpenReport report = PlayerPrefs::Open(dbPath);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 7);
}

TEST_F(PrefsRecoveryTest, MissingFolderFallsBackToMemory) {
    const std::string path = dir.path + "/no/such/folder/preferences.db";
    const PrefsOpenReport report = PlayerPrefs::Open(path);
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(report.recovered);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos);
    // With no file behind them, set, save and get still have to work for the running process, and
    // Save still reports success.
    PlayerPrefs::SetInt("Coins", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1);
}

} // namespace
} // namespace engine
