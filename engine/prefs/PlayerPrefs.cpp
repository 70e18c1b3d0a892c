/*
 * Buffers preference changes in one process-wide state and hands them to whichever store is
 * current. Setters and deletes touch only the pending batch; getters look there first and then in
 * the store, so callers see their own writes before a commit. CommitPending applies the batch and
 * empties it on success. Opening, closing and the Use methods change stores through Replace, which
 * commits to the old store before swapping, while OpenDefault and Close also manage the folder
 * lock.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/FileLock.h"
#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <filesystem>

namespace engine {
namespace {

struct PrefsState {
    std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    PrefsStore::Changes pending;
    PrefsOpenReport report;
    // Repeats of the same commit error are not logged again until a commit succeeds.
    std::string lastCommitError;
    int failedCommits = 0;
    // The data folder's lock, held while the default store is open.
    FileLock folderLock;
};

PrefsState& State() {
    static PrefsState state;
    // Registered once, on first use. The reset assigns a fresh state without committing, so
    // pending writes are discarded.
    static const int resetId = ProcessReset::Register([] { State() = PrefsState{}; });
    (void)resetId;
    return state;
}

std::string Where(const PrefsStore& store) {
    const std::string location = store.Location();
    return location.empty() ? "memory" : location;
}

std::optional<PrefValue> Lookup(std::string_view key) {
    PrefsState& s = State();
    // An entry here decides the answer even when it holds no value, because that marks a pending
    // delete. Only a key without an entry goes on to the clearAll test and then the store.
    if (auto it = s.pending.writes.find(key); it != s.pending.writes.end())
        return it->second;
    if (s.pending.clearAll)
        return std::nullopt;
    return s.store->Read(key);
}

void Write(std::string_view key, std::optional<PrefValue> value) {
    State().pending.writes.insert_or_assign(std::string(key), std::move(value));
}

// Hands over to another store after committing what the current one still owes.
void Replace(std::unique_ptr<PrefsStore> store, PrefsOpenReport report) {
    PrefsState& s = State();
    // Must run while the old store is still in place, since both the commit and the error message
    // use it.
    if (!s.pending.Empty() && !PlayerPrefs::CommitPending()) {
        Log::Error("preferences: dropped " + std::to_string(s.pending.writes.size()) + " unsaved changes for " +
                   Where(*s.store) + " while switching stores");
    }
    s.store = std::move(store);
    // Writes that failed on the old store must not reach the new one.
    s.pending = {};
    s.report = std::move(report);
    s.lastCommitError.clear();
    s.failedCommits = 0;
}

PrefsOpenReport OpenFile(const std::string& path) {
    // The new store is opened before Replace runs, so the old store is still there to receive its
    // pending writes.
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(path);
    std::unique_ptr<PrefsStore> store = std::move(opened.store);
    // Without a store the game continues in memory, while the report still carries the failure.
    if (!store)
        store = std::make_unique<MemoryPrefsStore>();
    Replace(std::move(store), opened.report);
    return opened.report;
}

} // namespace

void PlayerPrefs::SetString(std::string_view key, std::string value) {
    Write(key, PrefValue(std::move(value)));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<PrefValue> value = Lookup(key);
    // Lookup returned its own copy, so the text can be moved out without disturbing the pending or
    // stored value.
    if (std::string* text = value ? std::get_if<std::string>(&*value) : nullptr)
        return std::move(*text);
    return std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, PrefValue(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::optional<PrefValue> value = Lookup(key);
    if (const int* number = value ? std::get_if<int>(&*value) : nullptr)
        return *number;
    return defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(key, PrefValue(value));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::optional<PrefValue> value = Lookup(key);
    if (const float* number = value ? std::get_if<float>(&*value) : nullptr)
        return *number;
    return defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& s = State();
    if (auto it = s.pending.writes.find(key); it != s.pending.writes.end())
        return it->second.has_value();
    if (s.pending.clearAll)
        return false;
    return s.store->Contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    // Earlier writes would be wiped anyway, so they are dropped; later ones join the batch and
    // land after the clear. Setting "a", calling DeleteAll and setting "b" leaves only "b".
    s.pending.writes.clear();
    s.pending.clearAll = true;
}

bool PlayerPrefs::Save() {
    return CommitPending();
}

bool PlayerPrefs::CommitPending() {
    PrefsState& s = State();
    if (s.pending.Empty())
        return true;
    PrefsStore::Result result = s.store->Apply(s.pending);
    if (!result.ok) {
        if (result.error != s.lastCommitError) {
            Log::Error("preferences: could not save " + std::to_string(s.pending.writes.size()) + " changes to " +
                       Where(*s.store) + " (kept for the next try): " + result.error);
            s.lastCommitError = result.error;
        }
        // Counted even when the repeated error was not logged, so three failures followed by a
        // success report 3 failed attempts.
        ++s.failedCommits;
        return false;
    }
    if (s.failedCommits > 0) {
        Log::Info("preferences: saved to " + Where(*s.store) + " after " + std::to_string(s.failedCommits) +
                  " failed attempts");
    }
    s.pending = {};
    s.lastCommitError.clear();
    s.failedCommits = 0;
    return true;
}

bool PlayerPrefs::HasPendingChanges() {
    return !State().pending.Empty();
}

PrefsOpenReport PlayerPrefs::Open(const std::string& path) {
    PrefsOpenReport report = OpenFile(path);
    // Released whether or not the open succeeded, because the previous store has been replaced by
    // then either way.
    State().folderLock.Release();
    return report;
}

PrefsOpenReport PlayerPrefs::OpenDefault() {
    const std::string path = (std::filesystem::path(Paths::DataDir()) / DefaultFileName).string();
    std::string problem;
    if (!Paths::EnsureDataDir(&problem)) {
        PrefsOpenReport report;
        report.ok = false;
        report.accessProblem = true;
        report.path = path;
        report.error = problem + ", so the save file " + path + " cannot be kept there";
        Log::Error("preferences: " + report.error + "; nothing was changed");
        Replace(std::make_unique<MemoryPrefsStore>(), report);
        return report;
    }
    const std::string lockPath = (std::filesystem::path(Paths::DataDir()) / LockFileName).string();
    FileLock lock;
    // A matching path means the default store is being reopened under the lock already held, so
    // the local lock stays unacquired.
    if (State().folderLock.Path() != lockPath) {
        const FileLock::Result locked = lock.Acquire(lockPath);
        if (!locked.ok) {
            PrefsOpenReport report;
            report.ok = false;
            report.path = path;
            report.inUse = locked.heldElsewhere;
            report.holderPid = locked.holderPid;
            // A lock that failed without another holder is reported as a problem with the folder
            // itself.
            report.accessProblem = !locked.heldElsewhere;
            if (locked.heldElsewhere)
                report.error = "the save folder " + Paths::DataDir() +
                               " is in use by another running copy of the game" +
                               (locked.holderPid > 0 ? " (process " + std::to_string(locked.holderPid) + ")" : "");
            else
                report.error = locked.error + ", so the save file " + path + " cannot be kept there";
            // The caller tells the player; the log file is not open before the folder is held.
            Log::Info("preferences: " + report.error + "; nothing was read");
            Replace(std::make_unique<MemoryPrefsStore>(), report);
            return report;
        }
    }
    PrefsOpenReport report = OpenFile(path);
    // The new lock is kept only once the file is open; after a reopen the local lock is not held,
    // and the existing one stays in place.
    if (lock.IsHeld() && report.ok)
        State().folderLock = std::move(lock);
    return report;
}

const PrefsOpenReport& PlayerPrefs::LastOpenReport() {
    // The reference points into the shared state, so its contents change at the next store switch.
    return State().report;
}

void PlayerPrefs::UseMemory() {
    Replace(std::make_unique<MemoryPrefsStore>(), {});
}

void PlayerPrefs::UseStore(std::unique_ptr<PrefsStore> store) {
    if (!store)
        store = std::make_unique<MemoryPrefsStore>();
    PrefsOpenReport report;
    // Read before the store is moved away on the next line.
    report.path = store->Location();
    Replace(std::move(store), std::move(report));
}

bool PlayerPrefs::Close() {
    // Returning here leaves the store, the pending writes and the lock untouched, so Close can be
    // called again.
    if (!CommitPending())
        return false;
    Replace(std::make_unique<MemoryPrefsStore>(), {});
    // Comes after Replace has let go of the file's store, so the folder is not given up while that
    // store is current.
    State().folderLock.Release();
    return true;
}

} // namespace engine
