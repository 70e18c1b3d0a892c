#include "game/data/storages/HostWorldStorage.h"

#include "vantor/Framework/BaseStorage.h"

#include <string>

// No key: the copy never reaches the preferences store, whatever the base would do with one.
HostWorldStorage::HostWorldStorage() : WorldStorage(std::string(), std::string(ClassName)) {}

void HostWorldStorage::Clear() {
    Vantor::Framework::BaseStorage::Clear();
    Record() = StorageData{};
    Load();
}

bool HostWorldStorage::Load() {
    if (IsLoaded())
        return false;
    Overwrite(StartupRecord());
    return Vantor::Framework::BaseStorage::Load();
}

bool HostWorldStorage::Save() {
    return true;
}
