/*
 * Answers the base class's settings queries from the system record and replaces all three records
 * from content.
 */
#include "game/data/settings/AppSettingContainer.h"

#include "game/data/settings/SettingsAsset.h"

int AppSettingContainer::GetFrameRate() const {
    return system.frameRate;
}

bool AppSettingContainer::GetLogEnabled() const {
    return system.logEnabled;
}

float AppSettingContainer::GetAutoSaveInterval() const {
    return system.autoSaveInterval;
}

bool AppSettingContainer::LoadFromContent() {
    auto [systemOk, systemRecord] = SettingsAsset::Load<SystemSettings>();
    auto [playOk, playRecord] = SettingsAsset::Load<PlaySettings>();
    auto [downloadOk, downloadRecord] = SettingsAsset::Load<DownloadSettings>();
    // Moved in even when a flag is false: a failed load still yields a usable record, and values
    // assigned earlier are overwritten.
    system = std::move(systemRecord);
    play = std::move(playRecord);
    download = std::move(downloadRecord);
    return systemOk && playOk && downloadOk;
}
