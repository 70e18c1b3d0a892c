#include "game/data/storages/HostStaffStorage.h"

#include "vantor/Framework/BaseStorage.h"

#include <string>

// No key: the copy never reaches the preferences store, whatever the base would do with one.
HostStaffStorage::HostStaffStorage() : StaffStorage(std::string(), std::string(ClassName)) {}

void HostStaffStorage::Clear() {
    Vantor::Framework::BaseStorage::Clear();
    Record() = StorageData{};
    Load();
}

bool HostStaffStorage::Load() {
    if (IsLoaded())
        return false;
    Overwrite(StartupRecord());
    return Vantor::Framework::BaseStorage::Load();
}

bool HostStaffStorage::Save() {
    return true;
}
