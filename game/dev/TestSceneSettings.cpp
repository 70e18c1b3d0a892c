#include "game/dev/TestSceneSettings.h"

#include "game/data/settings/SettingsAsset.h"

#include "engine/core/Paths.h"

#include <string>

std::pair<bool, TestSceneSettings> TestSceneSettings::LoadFromContent() {
    // Kept apart from the game's settings: only developer builds carry it.
    return SettingsAsset::LoadFile<TestSceneSettings>(engine::Paths::Content(std::string(ContentPath)));
}
