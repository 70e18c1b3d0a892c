#pragma once

#include <cstdint>

namespace PetalServer {

// Told by the database's writer around each commit, so that what is kept beside the database never outlives the
// state it was read from. Both calls come from the writer thread, in pairs, also when the commit fails.
class CommitListener {
public:
    virtual ~CommitListener() = default;
    // The writes of the batch have run and their commit is about to be tried.
    virtual void BeforeCommit() = 0;
    // The commit (or its rollback) is over; `sequence` is the number it was given, larger than any before it, and
    // every read that began at or after it sees its outcome.
    virtual void AfterCommit(std::uint64_t sequence) = 0;
};

} // namespace PetalServer
