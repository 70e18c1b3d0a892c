#pragma once

#include "game/data/AppDataManager.h"

// Whether the player is visiting a friend's world; at home when there is no data manager.
namespace VisitMode {

inline bool IsOn() {
    AppDataManager* manager = AppDataManager::Instance();
    return manager != nullptr && manager->IsVisitMode();
}

} // namespace VisitMode
