#pragma once

#include "game/data/settings/DownloadSettings.h"
#include "game/data/settings/PlaySettings.h"
#include "game/data/settings/SystemSettings.h"

#include "vantor/Framework/BaseAppSettingContainer.h"

// The application data manager's settings: the system, play and download assets, held in the persistent scene.
// The scene that builds it either assigns the three records or calls LoadFromContent before the object wakes; until
// then each holds its built-in defaults.
class AppSettingContainer : public Vantor::Framework::BaseAppSettingContainer {
public:
    SystemSettings system;
    PlaySettings play;
    DownloadSettings download;

    const SystemSettings& System() const { return system; }
    const PlaySettings& Play() const { return play; }
    const DownloadSettings& Download() const { return download; }

    int GetFrameRate() const override;
    bool GetLogEnabled() const override;
    float GetAutoSaveInterval() const override;

    // Reads the three assets from content/settings/. False when any of them had a problem (each is logged); the
    // values that could be read are used all the same and the rest keep their defaults.
    bool LoadFromContent();
};
