/*
 * Holds the sample's settings by value and answers the framework from them: frame rate and logging
 * come from the system settings, the save interval from the play settings.
 */
#pragma once

#include "sample/SampleDownloadSettings.h"
#include "sample/SamplePlaySettings.h"
#include "sample/SampleSystemSettings.h"
#include "vantor/Framework/BaseAppSettingContainer.h"

// The sample's three settings assets and the answers the framework asks of them.
class SampleAppSettingContainer : public Vantor::Framework::BaseAppSettingContainer {
public:
    const SampleSystemSettings& System() const { return _system; }
    const SamplePlaySettings& Play() const { return _play; }
    const SampleDownloadSettings& Download() const { return _download; }

    // Callers that know only the base container, such as the scene main, reach the sample's values
    // through these overrides.
    int GetFrameRate() const override { return _system.FrameRate(); }
    bool GetLogEnabled() const override { return _system.LogEnabled(); }
    float GetAutoSaveInterval() const override { return _play.AutoSaveInterval(); }

    SampleSystemSettings _system;
    SamplePlaySettings _play;
    SampleDownloadSettings _download;
};
