#pragma once

#include "game/data/storages/UserStorage.h"

#include <string_view>

// The visited friend's profile: the player's UserStorage with its record, operations and events, filled from the
// server before a visit and otherwise holding the start-up host record. It has no key in the preferences store and
// is never written or uploaded, so nothing done during a visit reaches the player's own data.
//
// Clear puts the copy back to the start-up host record; the host load calls it (through SetDataFromDB, or
// directly for a category the answer leaves out) so that a visit never shows an earlier friend's data.
class HostUserStorage : public UserStorage {
public:
    static constexpr std::string_view ClassName = "HostUserStorage";

    HostUserStorage();

    // Back to the start-up host record; no key of the preferences store is touched.
    void Clear() override;
    // Takes a copy of the start-up host record once; the preferences store is never read.
    bool Load() override;
    // Writes nothing; always true, and the dirty flag stays as it is.
    bool Save() override;
};
