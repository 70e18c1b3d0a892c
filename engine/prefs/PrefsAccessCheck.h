#pragma once

#include <optional>
#include <string>

namespace engine {

// Whether a preferences file can be used as it is found, before anything touches it: its folder is there, is a
// folder, and may be read and written (SQLite keeps its journal beside the file), and the file and its journal, where
// present, may be read and written. None of this says anything about the file's contents, so a file that fails here
// is left exactly as it is, never moved aside.
class PrefsAccessCheck {
public:
    // What is in the way, naming the path and the system's reason ("permission denied", "not a folder"), or none.
    static std::optional<std::string> Problem(const std::string& path);
};

} // namespace engine
