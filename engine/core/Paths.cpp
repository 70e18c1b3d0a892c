/*
 * Resolves the content, art and data folders and joins relative paths to the first two. Each
 * folder is held in a function-local static that starts from the environment or a built-in
 * fallback and can be replaced through its setter. EnsureDataDir works on whichever data folder is
 * set when it is called, so an override must come before it.
 */
#include "engine/core/Paths.h"

#include "engine/core/SystemReason.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef PETALTOWN_CONTENT_DIR
#define PETALTOWN_CONTENT_DIR "content"
#endif
#ifndef PETALTOWN_ART_DIR
#define PETALTOWN_ART_DIR "art"
#endif

namespace engine {
namespace {

std::string DefaultContentDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PETALTOWN_CONTENT_DIR"); env && *env)
        return env;
    return PETALTOWN_CONTENT_DIR;
}

std::string DefaultArtDir() {
    if (const char* env = std::getenv("PETALTOWN_ART_DIR"); env && *env)
        return env;
    return PETALTOWN_ART_DIR;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/petaltown";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/petaltown";
    // Relative, so it lands under the working directory when neither variable is usable.
    return ".petaltown";
}

std::string& ContentDirRef() {
    // The environment is read once, on first use; later changes to the variable have no effect.
    static std::string dir = DefaultContentDir();
    return dir;
}

std::string& ArtDirRef() {
    static std::string dir = DefaultArtDir();
    return dir;
}

std::string& DataDirRef() {
    static std::string dir = DefaultDataDir();
    return dir;
}

} // namespace

const std::string& Paths::ContentDir() {
    return ContentDirRef();
}
void Paths::SetContentDir(std::string dir) {
    ContentDirRef() = std::move(dir);
}
const std::string& Paths::DataDir() {
    return DataDirRef();
}
void Paths::SetDataDir(std::string dir) {
    DataDirRef() = std::move(dir);
}

bool Paths::EnsureDataDir(std::string* problem) {
    namespace fs = std::filesystem;
    auto fail = [problem](std::string text) {
        if (problem)
            *problem = std::move(text);
        return false;
    };
    std::error_code ec;
    const fs::path dir(DataDir());
    const fs::file_status status = fs::status(dir, ec);
    // A missing folder may also set ec, so it is let through to be created below.
    if (ec && status.type() != fs::file_type::not_found)
        return fail("the data folder " + DataDir() + " cannot be reached: " + SystemReason::Of(ec));
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(dir, ec);
        if (ec)
            return fail("the data folder " + DataDir() + " could not be created: " + SystemReason::Of(ec));
        // Only a folder missing before this call reaches this step; an existing one keeps its
        // mode.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
        return true;
    }
    if (status.type() != fs::file_type::directory)
        return fail("the data folder " + DataDir() + " is not a folder");
    return true;
}

std::string Paths::Content(const std::string& relative) {
    // An absolute argument replaces the folder: "content" with "a/b" gives "content/a/b", but with
    // "/a" just "/a".
    return (std::filesystem::path(ContentDir()) / relative).string();
}

const std::string& Paths::ArtDir() {
    return ArtDirRef();
}
void Paths::SetArtDir(std::string dir) {
    ArtDirRef() = std::move(dir);
}
std::string Paths::Art(const std::string& relative) {
    return (std::filesystem::path(ArtDir()) / relative).string();
}

} // namespace engine
