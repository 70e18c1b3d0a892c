#include "server/DatabaseFileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace PetalServer {

bool DatabaseFileCheck::SharedMemoryWritable(const std::string& dbPath, std::string& error) {
    const std::string path = dbPath + "-shm";
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        // SQLite makes it afresh.
        return errno == ENOENT;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "the shared-memory file " + path + " is not a regular file; remove it while no server runs";
        return false;
    }
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = "the shared-memory file " + path + " cannot be written: " + std::strerror(errno);
        return false;
    }
    // Every page must have its storage: a page of a sparse file on a full disk would fail only when written.
    int reserved = status.st_size > 0 ? posix_fallocate(fd, 0, status.st_size) : 0;
    close(fd);
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
        error = "the shared-memory file " + path + " cannot be written: " + std::strerror(reserved);
        return false;
    }
    return true;
}

} // namespace PetalServer
