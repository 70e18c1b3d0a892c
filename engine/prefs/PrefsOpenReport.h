#pragma once

#include <string>

namespace engine {

// What happened when the preferences were opened, so the game can tell the player.
struct PrefsOpenReport {
    // The store is backed by the file at `path` (false: the game runs on a store in memory this session).
    bool ok = true;
    // The old file could not be used; it was kept at `keptAsidePath` and a fresh store was started.
    bool recovered = false;
    std::string path;
    std::string keptAsidePath;
    // What was wrong, empty when nothing was.
    std::string error;

    explicit operator bool() const { return ok; }
};

} // namespace engine
