#pragma once

#include "vantor/Framework/BaseStorage.h"

#include <string>
#include <string_view>

// A visited friend's copy of one of the player's storages: `TStorage` with its record, operations and events, filled
// from the server before a visit and otherwise holding the start-up host record. It has no key in the preferences
// store and is never written or uploaded, so nothing done during a visit reaches the player's own data.
//
// Clear puts the copy back to the start-up host record; the host load calls it (through SetDataFromDB, or directly
// for a category the answer leaves out) so that a visit never shows an earlier friend's data.
template <class TStorage> class HostStorage : public TStorage {
public:
    // Back to the start-up host record; no key of the preferences store is touched.
    void Clear() override {
        Vantor::Framework::BaseStorage::Clear();
        this->Record() = typename TStorage::StorageData{};
        Load();
    }
    // Takes a copy of the start-up host record once; the preferences store is never read.
    bool Load() override {
        if (this->IsLoaded())
            return false;
        this->Overwrite(this->StartupRecord());
        return Vantor::Framework::BaseStorage::Load();
    }
    // Writes nothing; always true, and the dirty flag stays as it is.
    bool Save() override { return true; }

protected:
    // No key: the copy never reaches the preferences store, whatever the base would do with one.
    explicit HostStorage(std::string_view typeName) : TStorage(std::string(), std::string(typeName)) {}
};
