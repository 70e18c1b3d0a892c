#pragma once

#include <string>

namespace engine {

// Where the game reads its authored content and keeps the player's data.
class Paths {
public:
    // The content folder: `--content-dir`, else $PETALTOWN_CONTENT_DIR, else the folder the build was made from.
    static const std::string& ContentDir();
    static void SetContentDir(std::string dir);

    // The data folder: `--data-dir`, else $XDG_DATA_HOME/petaltown, else ~/.local/share/petaltown.
    static const std::string& DataDir();
    static void SetDataDir(std::string dir);

    // Creates the data folder (owner-only permissions) when missing. False when it cannot, or when the path is taken
    // by something that is not a folder; `problem` then names the folder and the system's reason.
    static bool EnsureDataDir(std::string* problem = nullptr);

    // Joins a relative path to the content folder.
    static std::string Content(const std::string& relative);

    // The folder of the pictures scripts/make-art draws during the build: $PETALTOWN_ART_DIR, else the build's own.
    static const std::string& ArtDir();
    static void SetArtDir(std::string dir);
    // Joins a relative path to the art folder.
    static std::string Art(const std::string& relative);
};

} // namespace engine
