#include "game/data/storages/HostFacilityStorage.h"

#include "vantor/Framework/BaseStorage.h"

#include <string>

// No key: the copy never reaches the preferences store, whatever the base would do with one.
HostFacilityStorage::HostFacilityStorage() : FacilityStorage(std::string(), std::string(ClassName)) {}

void HostFacilityStorage::Clear() {
    Vantor::Framework::BaseStorage::Clear();
    Record() = StorageData{};
    Load();
}

bool HostFacilityStorage::Load() {
    if (IsLoaded())
        return false;
    Overwrite(StartupRecord());
    return Vantor::Framework::BaseStorage::Load();
}

bool HostFacilityStorage::Save() {
    return true;
}
