#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIGuage.h"
#include "vantor/UI/UIPanel.h"
#include "vantor/Utility/AssetDownloader.h"

#include <cstdint>
#include <string>

// The download's progress: a line naming the downloader's state and a gauge with the downloaded share in whole per
// cent (rounded down, so 199 of 200 reads 99 %). It follows the downloader while it is shown.
class UIDownloadPanel : public Vantor::UI::UIPanel {
public:
    // Authored.
    engine::Handle<engine::Text> txtState;
    engine::Handle<Vantor::UI::UIGuage> downloadProgress;
    Vantor::Localization::LocalizationData localReady{Vantor::Localization::LocalizationTable::UI, "Download/Ready"};
    Vantor::Localization::LocalizationData localCheckFiles{Vantor::Localization::LocalizationTable::UI,
                                                           "Download/CheckFiles"};
    Vantor::Localization::LocalizationData localDownloading{Vantor::Localization::LocalizationTable::UI,
                                                            "Download/Downloading"};
    Vantor::Localization::LocalizationData localEnd{Vantor::Localization::LocalizationTable::UI, "Download/End"};

    void Awake() override;
    // Opens and shows the state None and the progress (0, 0).
    void Open(CloseCallback cbClose) override;

    void UpdateStateText(Vantor::Utility::AssetDownloader::State state);
    void UpdateDownloadProgress(std::int64_t downloaded, std::int64_t total);

    // The gauge's text for a download: "{0} %".
    static std::string ProgressText(std::int64_t downloaded, std::int64_t total);
};
