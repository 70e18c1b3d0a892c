#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#ifndef PETALTOWN_CONTENT_DIR
#define PETALTOWN_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

std::string DefaultContentDir() {
    if (const char* env = std::getenv("PETALTOWN_CONTENT_DIR"); env && *env)
        return env;
    return PETALTOWN_CONTENT_DIR;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/petaltown";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/petaltown";
    return ".petaltown";
}

std::string& ContentDirRef() {
    static std::string dir = DefaultContentDir();
    return dir;
}

std::string& DataDirRef() {
    static std::string dir = DefaultDataDir();
    return dir;
}

} // namespace

const std::string& Paths::ContentDir() { return ContentDirRef(); }
void Paths::SetContentDir(std::string dir) { ContentDirRef() = std::move(dir); }
const std::string& Paths::DataDir() { return DataDirRef(); }
void Paths::SetDataDir(std::string dir) { DataDirRef() = std::move(dir); }

bool Paths::EnsureDataDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir(DataDir());
    if (!fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec)
            return false;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return fs::is_directory(dir, ec);
}

std::string Paths::Content(const std::string& relative) { return (std::filesystem::path(ContentDir()) / relative).string(); }

void Paths::ApplyCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto take = [&](std::string_view flag, auto setter) {
            if (arg == flag && i + 1 < argc) {
                setter(std::string(argv[++i]));
                return true;
            }
            if (arg.size() > flag.size() + 1 && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
                setter(std::string(arg.substr(flag.size() + 1)));
                return true;
            }
            return false;
        };
        if (take("--content-dir", [](std::string v) { SetContentDir(std::move(v)); }))
            continue;
        take("--data-dir", [](std::string v) { SetDataDir(std::move(v)); });
    }
}

} // namespace engine
