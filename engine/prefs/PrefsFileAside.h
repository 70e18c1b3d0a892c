#pragma once

#include <ctime>
#include <string>

namespace engine {

// Moves an unusable preferences file out of the way without ever deleting or replacing anything.
class PrefsFileAside {
public:
    struct Moved {
        bool ok = false;
        // Where the file now is (set as soon as the file itself has moved, even if a companion could not follow).
        std::string keptPath;
        std::string error;
    };

    // "YYYYmmdd-HHMMSS" in local time.
    static std::string Stamp(std::time_t when);

    // Renames `path` to "<path>.corrupt-<stamp>" (adding "-1", "-2", ... while that name or its companions are
    // taken), and its "-wal" and "-shm" companions, when present, next to it under the same new name.
    static Moved MoveAside(const std::string& path, const std::string& stamp);
};

} // namespace engine
