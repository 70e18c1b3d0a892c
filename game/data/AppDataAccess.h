#pragma once

#include "game/data/AppDataManager.h"

// The running game's data manager, storages and tables, each null before the data manager exists. Shared by the
// managers and panels that read them, instead of each keeping its own copy.
inline AppDataManager* AppData() { return AppDataManager::Instance(); }

inline StorageContainer* AppStorages() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr ? data->Storages() : nullptr;
}

inline const TableContainer* AppTables() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr ? data->Tables() : nullptr;
}
