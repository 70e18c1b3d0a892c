/*
 * Looks the settings up anew on each call instead of keeping them, so the defaults give way as
 * soon as the manager and its settings exist.
 */
#include "game/scenes/GameSceneMain.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"

int GameSceneMain::GetFrameRate() const {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Settings() != nullptr ? data->Settings()->GetFrameRate() : 60;
}

bool GameSceneMain::GetLogEnabled() const {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Settings() != nullptr ? data->Settings()->GetLogEnabled() : true;
}
