#pragma once

#include <string>
#include <sys/types.h>

namespace engine {

// An advisory lock on one file for as long as this object holds it, so that two processes never work on the same
// save or database at once. The system drops the lock when the process ends, however it ends, so a copy that was
// killed leaves nothing behind that would stop the next start. The holder writes its process id into the file, so a
// refused process can name it.
class FileLock {
public:
    struct Result {
        bool ok = false;
        // Another process holds the lock; `holderPid` is its id when it could be read (0 when not).
        bool heldElsewhere = false;
        pid_t holderPid = 0;
        // Why the lock could not be taken, empty when it was.
        std::string error;
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates `path` (owner-only) when missing and takes its lock without waiting.
    Result Acquire(const std::string& path);
    void Release();

    bool IsHeld() const { return _fd >= 0; }
    const std::string& Path() const { return _path; }

private:
    int _fd = -1;
    std::string _path;
};

} // namespace engine
