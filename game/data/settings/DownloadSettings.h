#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

// The asset-catalogue labels that the download scene brings onto the device before play.
// Authored in content/settings/DownloadSettings.json; nothing in the game writes it.
struct DownloadSettings {
    bool clearDownloadCashe = false;
    // The build puts the download scene first after the publisher's start-up, instead of the login scene.
    bool downloadFirst = false;
    // Label texts, downloaded in this order.
    std::vector<std::string> downloadLabels;

    bool ClearDownloadCashe() const { return clearDownloadCashe; }
    bool DownloadFirst() const { return downloadFirst; }
    const std::vector<std::string>& DownloadLabels() const { return downloadLabels; }

    ENGINE_RECORD(DownloadSettings, clearDownloadCashe, downloadFirst, downloadLabels)
};
