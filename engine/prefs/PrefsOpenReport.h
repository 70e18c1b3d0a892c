#pragma once

#include <string>

namespace engine {

// What happened when the preferences were opened, so the game can tell the player.
struct PrefsOpenReport {
    // The store is backed by the file at `path` (false: the game runs on a store in memory this session).
    bool ok = true;
    // The old file's contents were damaged; it was kept at `keptAsidePath` and a fresh store was started.
    bool recovered = false;
    // The file or its folder could not be used as found (a permission missing, a path that is not a folder): nothing
    // was changed or moved aside, and `error` names the path and the reason.
    bool accessProblem = false;
    // Another running process holds the save folder (process `holderPid`, 0 when unknown): nothing was read.
    bool inUse = false;
    long holderPid = 0;
    std::string path;
    std::string keptAsidePath;
    // What was wrong, empty when nothing was.
    std::string error;

    explicit operator bool() const { return ok; }
};

} // namespace engine
