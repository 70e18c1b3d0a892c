#pragma once

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/AreaProductStorage.h"
#include "game/data/storages/FacilityStorage.h"

// The storages the farm's facilities and the animals keep their progress in: the facility storage of the world shown
// (a visited friend's while visiting) and the player's own area products. None before the data is loaded.
namespace FarmStorages {

inline FacilityStorage* Facility() {
    AppDataManager* app = AppDataManager::Instance();
    StorageContainer* storages = app ? app->Storages() : nullptr;
    return storages ? &storages->Facility() : nullptr;
}

inline AreaProductStorage* AreaProduct() {
    AppDataManager* app = AppDataManager::Instance();
    StorageContainer* storages = app ? app->Storages() : nullptr;
    return storages ? &storages->AreaProduct() : nullptr;
}

} // namespace FarmStorages
