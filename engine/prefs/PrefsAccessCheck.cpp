#include "engine/prefs/PrefsAccessCheck.h"

#include "engine/core/SystemReason.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Checked as the process's effective user, the one that opens the files: 0, or the errno value of the refusal.
int Refusal(const std::string& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

} // namespace

std::optional<std::string> PrefsAccessCheck::Problem(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const std::string folderOfSave = "the folder " + folder + " of the save file " + path;

    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        const int err = errno;
        if (err == ENOENT)
            return folderOfSave + " does not exist";
        return folderOfSave + " cannot be reached: " + SystemReason::Of(err);
    }
    if (!S_ISDIR(info.st_mode))
        return folderOfSave + " is not a folder";
    if (const int err = Refusal(folder, R_OK | W_OK | X_OK))
        return folderOfSave + " cannot be written: " + SystemReason::Of(err);

    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
        if (::stat(file.c_str(), &info) != 0) {
            const int err = errno;
            if (err == ENOENT)
                continue;
            return "the save file " + file + " cannot be reached: " + SystemReason::Of(err);
        }
        // Anything but a file (a folder squatting on the name) is the contents' problem, not an access one.
        if (!S_ISREG(info.st_mode))
            continue;
        if (const int err = Refusal(file, R_OK))
            return "the save file " + file + " cannot be read: " + SystemReason::Of(err);
        if (const int err = Refusal(file, W_OK))
            return "the save file " + file + " cannot be written: " + SystemReason::Of(err);
    }
    return std::nullopt;
}

} // namespace engine
