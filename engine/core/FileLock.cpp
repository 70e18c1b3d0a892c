#include "engine/core/FileLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

// The holder writes its id just after it takes the lock, so a refused process may read the file a moment too soon.
pid_t ReadHolder(int fd) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        char text[32] = {};
        const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
        if (got > 0) {
            const long pid = std::strtol(text, nullptr, 10);
            if (pid > 0)
                return static_cast<pid_t>(pid);
        }
        ::usleep(5000);
    }
    return 0;
}

} // namespace

FileLock::~FileLock() {
    Release();
}

FileLock::FileLock(FileLock&& other) noexcept : _fd(std::exchange(other._fd, -1)), _path(std::move(other._path)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        _fd = std::exchange(other._fd, -1);
        _path = std::move(other._path);
    }
    return *this;
}

FileLock::Result FileLock::Acquire(const std::string& path) {
    Release();
    Result result;
    // Close-on-exec: a child the game starts must not inherit the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        result.error = "the lock file " + path + " cannot be opened: " + std::strerror(errno);
        return result;
    }
    // flock belongs to this open file, so a second open in the same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            result.heldElsewhere = true;
            result.holderPid = ReadHolder(fd);
            result.error = "it is in use by another running copy";
        } else {
            result.error = "the lock file " + path + " cannot be locked: " + std::strerror(reason);
        }
        ::close(fd);
        return result;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // A failed write leaves the lock held all the same; only the id a refused copy could show is missing.
    const bool written =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)written;
    _fd = fd;
    _path = path;
    result.ok = true;
    return result;
}

void FileLock::Release() {
    if (_fd < 0)
        return;
    // The file stays: removing it would let a third process lock a new file while a second still waits on the old.
    const bool cleared = ::ftruncate(_fd, 0) == 0;
    (void)cleared;
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
    _fd = -1;
    _path.clear();
}

} // namespace engine
