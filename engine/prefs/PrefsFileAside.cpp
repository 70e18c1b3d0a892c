#include "engine/prefs/PrefsFileAside.h"

#include "engine/core/SystemReason.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kMaxCounter = 1000;

// A name we cannot even look at counts as taken.
bool Taken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Renames without replacing an existing target; returns 0 or an errno value (EEXIST when the name is taken).
int MoveNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP)
        return err;
    // Filesystems without no-replace renames: a hard link refuses a taken name just as well.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0)
            return 0;
        const int unlinkErr = errno;
        // The data is still under the old name, so dropping the extra link loses nothing.
        ::unlink(to.c_str());
        return unlinkErr;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Nor hard links (or a directory): check the name, then rename.
    if (Taken(to))
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::string PrefsFileAside::Stamp(std::time_t when) {
    std::tm local{};
    if (!::localtime_r(&when, &local))
        return "00000000-000000";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0)
        return "00000000-000000";
    return text;
}

PrefsFileAside::Moved PrefsFileAside::MoveAside(const std::string& path, const std::string& stamp) {
    static constexpr const char* kCompanions[] = {"-wal", "-shm"};
    Moved moved;
    const std::string base = path + ".corrupt-" + stamp;
    for (int counter = 0; counter <= kMaxCounter; ++counter) {
        const std::string target = counter == 0 ? base : base + "-" + std::to_string(counter);
        if (Taken(target) || Taken(target + kCompanions[0]) || Taken(target + kCompanions[1]))
            continue;
        const int err = MoveNoReplace(path, target);
        if (err == EEXIST)
            continue;
        if (err != 0) {
            moved.error = "could not move " + path + " to " + target + ": " + SystemReason::Of(err);
            return moved;
        }
        moved.keptPath = target;
        for (const char* companion : kCompanions) {
            if (!Taken(path + companion))
                continue;
            if (const int companionErr = MoveNoReplace(path + companion, target + companion); companionErr != 0) {
                if (!moved.error.empty())
                    moved.error += "; ";
                moved.error += "could not move " + path + companion + ": " + SystemReason::Of(companionErr);
            }
        }
        moved.ok = moved.error.empty();
        return moved;
    }
    moved.error = "every name from " + base + " to " + base + "-" + std::to_string(kMaxCounter) + " is taken";
    return moved;
}

} // namespace engine
