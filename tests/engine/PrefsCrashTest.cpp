#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 6;
constexpr int kPayloadRepeats = 6000; // each value is some 40 KB, so a commit spans many pages
constexpr int kKills = 6;
constexpr int kFirstReportTimeoutMs = 10000;

std::string KeyName(int key) {
    return "Storage" + std::to_string(key);
}

// Every byte depends on the round, so a value mixing two rounds or cut short cannot pass for a whole one.
std::string RoundValue(int round, int key) {
    const std::string chunk = std::to_string(round) + ",";
    std::string value = "round:" + std::to_string(round) + ":" + KeyName(key) + ":";
    value.reserve(value.size() + chunk.size() * kPayloadRepeats + 4);
    for (int i = 0; i < kPayloadRepeats; ++i)
        value += chunk;
    return value + "end";
}

std::optional<int> WholeRound(const std::string& value, int key) {
    const std::string prefix = "round:";
    if (value.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::size_t colon = value.find(':', prefix.size());
    if (colon == std::string::npos || colon == prefix.size() || colon - prefix.size() > 9)
        return std::nullopt;
    const std::string digits = value.substr(prefix.size(), colon - prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int round = std::stoi(digits);
    if (RoundValue(round, key) != value)
        return std::nullopt;
    return round;
}

// The child: writes every key for each round in one commit and reports the round once the commit has returned.
[[noreturn]] void RunWriter(const std::string& path, int firstRound, int reportFd) {
    const PrefsOpenReport report = PlayerPrefs::Open(path);
    if (!report.ok || report.recovered)
        ::_exit(3);
    // Bounded, so a parent that never kills it cannot leave it running.
    for (int round = firstRound; round < firstRound + 20000; ++round) {
        for (int key = 0; key < kKeys; ++key)
            PlayerPrefs::SetString(KeyName(key), RoundValue(round, key));
        if (!PlayerPrefs::CommitPending())
            ::_exit(4);
        if (::write(reportFd, &round, sizeof round) != static_cast<ssize_t>(sizeof round))
            ::_exit(5);
    }
    ::_exit(6);
}

// Kills and reaps the child if the test bails out early.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

class PrefsCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessReset::ResetAll();
        Log::SetStderr(false);
        std::string pattern = (fs::temp_directory_path() / "prefs-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        ProcessReset::ResetAll();
        Log::SetStderr(true);
        std::error_code ec;
        if (!dir.empty())
            fs::remove_all(dir, ec);
    }
    std::string dir;
};

TEST_F(PrefsCrashTest, KilledWriterLeavesWholeRoundsOnly) {
    const std::string path = dir + "/preferences.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    std::optional<int> durableRound; // the newest round known to have been committed
    int nextRound = 1;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The parent holds no connection across fork; each round of checks opens and closes its own.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(path, nextRound, fds[1]);
        }
        ::close(fds[1]);
        ChildGuard guard{pid};

        // The first kill may land while the file is still being created; later ones wait for a commit, then land
        // at a random point of the following writes.
        if (kill > 0) {
            pollfd ready{fds[0], POLLIN, 0};
            ASSERT_EQ(::poll(&ready, 1, kFirstReportTimeoutMs), 1) << "the writer never committed";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (kill == 0 ? 5000 : 40000)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        guard.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with code " << WEXITSTATUS(status);

        std::optional<int> reported;
        int round = 0;
        ssize_t got = 0;
        while ((got = ::read(fds[0], &round, sizeof round)) == static_cast<ssize_t>(sizeof round))
            reported = round;
        ::close(fds[0]);
        if (reported)
            durableRound = reported;

        const PrefsOpenReport report = PlayerPrefs::Open(path);
        ASSERT_TRUE(report.ok) << report.error;
        ASSERT_FALSE(report.recovered) << report.error;
        std::optional<int> seen;
        int present = 0;
        for (int key = 0; key < kKeys; ++key) {
            if (!PlayerPrefs::HasKey(KeyName(key)))
                continue;
            ++present;
            const std::optional<int> whole = WholeRound(PlayerPrefs::GetString(KeyName(key)), key);
            ASSERT_TRUE(whole) << KeyName(key) << " holds a torn value";
            if (seen) {
                ASSERT_EQ(*whole, *seen) << "keys of different rounds";
            }
            seen = whole;
        }
        ASSERT_TRUE(present == 0 || present == kKeys) << present << " of the keys of one commit landed";
        if (durableRound) {
            ASSERT_TRUE(seen) << "committed round " << *durableRound << " was lost";
            EXPECT_GE(*seen, *durableRound);
        }
        if (seen) {
            // At most the one commit that finished after the last report and before the kill.
            EXPECT_LE(*seen, reported ? *reported + 1 : nextRound);
            durableRound = seen;
            nextRound = *seen + 1;
        }
        ASSERT_TRUE(PlayerPrefs::Close());
    }
    EXPECT_TRUE(durableRound) << "no kill came after a commit";
}

} // namespace
} // namespace engine
