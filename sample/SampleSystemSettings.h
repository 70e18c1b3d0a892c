/*
 * Holds a sample's settings as plain fields with built-in defaults and hands them out through
 * const getters, which return the stored values except where one switch implies another. Nothing
 * here loads or checks the values.
 */
#pragma once

#include <utility>

#include <string>

// The sample application's system settings asset.
struct SampleSystemSettings {
    int _frameRate = 60;
    float _standardScreenSize[2] = {1080.0f, 2160.0f};
    float _defaultVolume = 0.5f;
    std::string oneStorePackageName;
    bool logEnabled = true;
    bool clearDownloadCashe = false;
    bool disableServer = false;
    bool disableDB = false;
    bool sampleBuild = false;

    int FrameRate() const { return _frameRate; }
    // Copies the array into a pair in index order, so by default first is 1080 and second 2160.
    std::pair<float, float> StandardScreenSize() const { return {_standardScreenSize[0], _standardScreenSize[1]}; }
    float DefaultVolume() const { return _defaultVolume; }
    // Returned by reference, so it stays valid only while this settings object lives.
    const std::string& OneStorePackageName() const { return oneStorePackageName; }
    bool LogEnabled() const { return logEnabled; }
    bool ClearDownloadCashe() const { return clearDownloadCashe; }
    bool DisableServer() const { return disableServer; }
    // Without a server there is no remote database either.
    bool DisableDB() const { return disableServer || disableDB; }
    bool SampleBuild() const { return sampleBuild; }
};
