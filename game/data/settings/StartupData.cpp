/*
 * Loads start-up records by asset name rather than by record type, so one type serves several
 * files: "StartupData" gives settings/StartupData.json.
 */
#include "game/data/settings/StartupData.h"

#include "game/data/settings/SettingsAsset.h"

#include "engine/core/Paths.h"

#include <string>

void StartupData::ExportAll() const {}

std::pair<bool, StartupData> StartupData::LoadAsset(std::string_view assetName) {
    return SettingsAsset::LoadFile<StartupData>(engine::Paths::Content("settings/" + std::string(assetName) + ".json"));
}
