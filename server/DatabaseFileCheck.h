#pragma once

#include <string>

namespace PetalServer {

// Checks made on the database's files before the server opens them. SQLite maps the shared-memory file beside the
// database ("<db>-shm") into memory; a write to a mapped page it cannot store ends the process with SIGBUS, so a
// file that cannot be written is refused at start instead.
class DatabaseFileCheck {
public:
    // False with `error` set when `<dbPath>-shm` exists and is not a regular file this process can write in full.
    static bool SharedMemoryWritable(const std::string& dbPath, std::string& error);
};

} // namespace PetalServer
