#include "game/data/storages/HostUserStorage.h"

#include "vantor/Framework/BaseStorage.h"

#include <string>

// No key: the copy never reaches the preferences store, whatever the base would do with one.
HostUserStorage::HostUserStorage() : UserStorage(std::string(), std::string(ClassName)) {}

void HostUserStorage::Clear() {
    Vantor::Framework::BaseStorage::Clear();
    Record() = StorageData{};
    Load();
}

bool HostUserStorage::Load() {
    if (IsLoaded())
        return false;
    Overwrite(StartupRecord());
    return Vantor::Framework::BaseStorage::Load();
}

bool HostUserStorage::Save() {
    return true;
}
