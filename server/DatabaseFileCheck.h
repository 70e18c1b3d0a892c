#pragma once

#include <string>

namespace PetalServer {

// Checks made on the database's files before the server opens them. SQLite maps the shared-memory file beside the
// database ("<db>-shm") into memory; a write to a mapped page it cannot store ends the process with SIGBUS, so a
// file that cannot be written is refused at start instead. SQLite starts the file afresh when it is the first to open
// the database; one another process holds open is mapped as it is, holes and all.
class DatabaseFileCheck {
public:
    // False with `error` set when `<dbPath>-shm` exists and is not a regular file this process can write in full.
    static bool SharedMemoryWritable(const std::string& dbPath, std::string& error);
};

} // namespace PetalServer
